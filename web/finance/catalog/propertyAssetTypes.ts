// Property, gold and other things the family owns.
import { addMonths, today } from "../../format";
import { goldValue, isFilled, type StoredData, storedDate, storedText, toNumber } from "../maths";
import type { AssetType } from "./assetCatalogTypes";
import { pctOr } from "./assetDataReading";
import { closeTexts, karatOptions, wordOptions } from "./assetFieldOptions";

// While a property keeps a ledger of entries, its cost and value come from there.
const withoutLedger = (data: StoredData) => !data.ledger;
const notLand = (data: StoredData) => !["Plot", "Agricultural land"].includes(storedText(data.kind));

export const realEstateType: AssetType = {
  type: "real_estate",
  label: "Real estate",
  short: "Property",
  noun: "property",
  category: "property",
  bucket: "real_estate",
  institution: false,
  nominee: "hidden",
  asOfField: "valued_on",
  fields: [
    { key: "kind", label: "Type", kind: "select", options: wordOptions("Apartment", "House", "Plot", "Commercial", "Agricultural land"), default: "Apartment" },
    {
      key: "use",
      label: "Used as",
      kind: "select",
      options: [
        { value: "let_out", label: "Let out" },
        { value: "self_occupied", label: "Self-occupied" },
        { value: "vacant", label: "Vacant / held for investment" },
        { value: "under_construction", label: "Under construction" },
      ],
      default: "self_occupied",
      hint: "Decides how it's taxed",
    },
    { key: "purchase_price", label: "Purchase price", kind: "money", required: true, showIf: withoutLedger },
    { key: "purchase_date", label: "Bought on", kind: "date", required: true, showIf: withoutLedger },
    { key: "stamp_duty", label: "Stamp duty & registration", kind: "money", showIf: withoutLedger },
    { key: "current_value", label: "Current market value", kind: "money", required: true, showIf: withoutLedger },
    { key: "valued_on", label: "Valued on", kind: "date", default: today, showIf: withoutLedger },
    {
      key: "completed_on",
      label: "Construction completed on",
      kind: "date",
      hint: "For a house you built or bought under construction: interest paid before this is claimed in five parts",
      showIf: notLand,
    },
    {
      key: "fmv_2001",
      label: "Value on 1 Apr 2001",
      kind: "money",
      hint: "Used as the cost for capital gains",
      showIf: (data) => {
        const bought = storedDate(data.purchase_date);
        return bought !== "" && bought < "2001-04-01";
      },
    },
    { key: "address", label: "Address", kind: "text" },
    {
      key: "area",
      label: "Area",
      kind: "number",
      hint: "Carpet or built-up, as you compare listings: gives cost, value and rent per sq ft",
    },
    { key: "area_unit", label: "Area in", kind: "select", options: wordOptions("sq ft", "sq m", "sq yd"), default: "sq ft", showIf: (data) => isFilled(data.area) },
    { key: "ownership_pct", label: "Your share (%)", kind: "percent", default: 100 },
  ],
  value: (data) => {
    const share = pctOr(data.ownership_pct, 1);
    return { value: toNumber(data.current_value) * share, invested: toNumber(data.purchase_price) * share };
  },
};

const platform = { label: "Platform", placeholder: "MMTC-PAMP, SafeGold, broker…" };

export const goldType: AssetType = {
  type: "gold",
  label: "Physical / digital gold",
  short: "Gold",
  noun: "gold",
  category: "property",
  bucket: "gold",
  institution: (data) => (data.form === "Digital gold" || data.form === "Gold ETF (manual)" ? platform : false),
  nominee: "hidden",
  fields: [
    { key: "form", label: "Form", kind: "select", options: wordOptions("Jewellery", "Coins / bars", "Digital gold", "Gold ETF (manual)"), default: "Jewellery" },
    { key: "grams", label: "Weight (grams)", kind: "number", required: true },
    { key: "karat", label: "Purity", kind: "select", options: karatOptions, default: "22" },
    { key: "invested", label: "Purchase cost", kind: "money" },
  ],
  value: (data, context) => {
    const invested = toNumber(data.invested);
    if (!context.goldPerGram) return { value: invested, invested, estimated: true };
    const value = goldValue(toNumber(data.grams), toNumber(data.karat) || 22, context.goldPerGram);
    return { value, invested: isFilled(data.invested) ? invested : value };
  },
  close: closeTexts("Mark sold", "Sold", "Sale amount"),
};

/** Sovereign Gold Bonds run eight years from issue. */
const sgbMonths = 96;

export const sgbType: AssetType = {
  type: "sgb",
  label: "Sovereign Gold Bond",
  short: "SGB",
  noun: "SGB",
  category: "property",
  bucket: "gold",
  institution: { label: "Bought through", placeholder: "Bank, post office or broker" },
  nominee: "flag",
  idField: "series",
  closedToNew: true,
  fields: [
    { key: "series", label: "Series", kind: "text", placeholder: "SGB 2021-22 Series VIII" },
    { key: "grams", label: "Units (grams)", kind: "number", required: true },
    { key: "issue_price", label: "Issue price per gram", kind: "money", required: true },
    { key: "issue_date", label: "Issued on", kind: "date", required: true },
  ],
  value: (data, context) => {
    const grams = toNumber(data.grams);
    const invested = grams * toNumber(data.issue_price);
    if (!context.goldPerGram) return { value: invested, invested, estimated: true };
    return { value: grams * context.goldPerGram, invested };
  },
  maturity: (data) => {
    const issued = storedDate(data.issue_date);
    return issued ? addMonths(issued, sgbMonths) : null;
  },
  close: closeTexts("Redeem", "Redeemed"),
};

export const otherAssetType: AssetType = {
  type: "other_asset",
  label: "Other asset",
  short: "Other",
  noun: "asset",
  category: "property",
  bucket: "other",
  institution: { label: "Where it's held", optional: true },
  nominee: "hidden",
  fields: [
    { key: "current_value", label: "Current value", kind: "money", required: true },
    { key: "invested", label: "Cost", kind: "money" },
    { key: "valued_on", label: "Valued on", kind: "date", default: today },
  ],
  value: (data) => {
    const value = toNumber(data.current_value);
    return { value, invested: isFilled(data.invested) ? toNumber(data.invested) : value };
  },
  close: closeTexts("Mark sold", "Sold", "Sale amount"),
};
