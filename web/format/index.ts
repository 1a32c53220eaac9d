export { formatNumber, formatPct, formatUnits, formatYearlyReturn } from "./numbers";
export { formatForeignMoney, formatMoney, formatMoneyShort, formatSignedMoney } from "./money";
export { DASH, MINUS, UNIT_GAP } from "./numberText";
export { amountDecimals, parseAmount } from "./amountParse";
export { rupeesToPaise } from "./paise";
export {
  addDays,
  addMonths,
  DAY_MS,
  daysBetween,
  isoFromParts,
  localMidnight,
  MONTH_ABBR,
  parseIsoDate,
  toIsoDate,
  today,
  validIsoOrNull,
  yearsBetween,
} from "./calendar";
export { dayAndMonth, formatDate, formatMonth, fyLabel, todayLong } from "./dateDisplay";
export { formatDateTime, parseTimeText, timeAgo } from "./time";
export { isoNow, isRecent } from "./stamps";
export { DATE_FORMATS, type DateFormat, getDateFormat, isDateFormat, setDateFormat, subscribeDateFormat } from "./dateFormatStore";
export { formatTypedDate, parseTypedDate } from "./typedDate";
export { parseDayFirstDate } from "./statementDate";
export { formatMegabytes } from "./fileSize";
