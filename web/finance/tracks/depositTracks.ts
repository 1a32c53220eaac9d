// The past of deposits and bonds: their own interest arithmetic on every date.
import { addMonths } from "../../format";
import { fdCashFlows, fdTerms, fdValueAfterTds, tdsPolicy, withPostOfficeDefaults } from "../deposits";
import { bondCoupon, bondValue, type CashFlow, isFilled, isRecord, rdValue, type StoredData, storedDate, toNumber } from "../maths";
import type { AssetModel, AssetModeller } from "./assetModel";
import { constantModel } from "./assetModel";

/** FDs and post-office deposits: the term running on the date, net of the TDS taken from it. */
export const depositModel: AssetModeller = (stored, context, type) => {
  const data = type === "small_saving" ? withPostOfficeDefaults(stored) : stored;
  if (!storedDate(data.start)) return null;
  const terms = fdTerms(data, context.asOf);
  const first = terms[0]?.start;
  if (!first) return null;
  const closedOn = isRecord(data.closed) ? storedDate(data.closed.date) : "";
  const flows = fdCashFlows(data, context.asOf);
  // While the deposit runs, its last flow is its value now, not money.
  const kept = closedOn ? flows : flows.slice(0, -1);
  // Read once: a chart asks the deposit for every month end.
  const policy = tdsPolicy(data);
  return {
    value: (date) => {
      if (date < first || (closedOn && date >= closedOn)) return 0;
      const running = terms.filter((term) => term.start && term.start <= date).at(-1);
      return running ? fdValueAfterTds(running, date, policy).value : 0;
    },
    money: kept.map((flow) => ({ date: flow.date, amount: -flow.amount })),
    estimated: false,
  };
};

export const recurringModel: AssetModeller = (data, context) => {
  const deposit = {
    installment: toNumber(data.installment),
    rate: toNumber(data.rate) / 100,
    start: storedDate(data.start),
    months: toNumber(data.months),
  };
  if (!deposit.start) return null;
  const money: CashFlow[] = [];
  for (let k = 0; k < deposit.months; k++) {
    const date = addMonths(deposit.start, k);
    if (date > context.asOf) break;
    money.push({ date, amount: deposit.installment });
  }
  return { value: (date) => rdValue(deposit, date).value, money, estimated: false };
};

export const bondModel: AssetModeller = (data, context) => {
  const issued = storedDate(data.issue_date);
  const { asOf } = context;
  if (!issued) return constantModel(bondValue(data, asOf).value);
  const maturity = storedDate(data.maturity);
  const matured = maturity !== "" && maturity <= asOf;
  const units = toNumber(data.units) || 1;
  const face = toNumber(data.face_value) * units;
  const unpriced: StoredData = { ...data, market_price: undefined };
  const valueNow = bondValue(data, asOf).value;

  const money: CashFlow[] = [{ date: issued, amount: isFilled(data.invested) ? toNumber(data.invested) : face }];
  const coupon = bondCoupon(data);
  if (coupon && coupon.amount !== 0) {
    const last = matured ? maturity : asOf;
    for (let k = 1; ; k++) {
      const date = addMonths(issued, k * coupon.months);
      if (!date || date > last || k > 1200) break;
      money.push({ date, amount: -coupon.amount });
    }
  }
  if (matured) money.push({ date: maturity, amount: -face });

  const model: AssetModel = {
    value: (date) => {
      if (date < issued || (matured && date >= maturity)) return 0;
      return date >= asOf ? valueNow : bondValue(unpriced, date).value;
    },
    money,
    estimated: false,
  };
  return model;
};
