// Retirement and savings schemes known by a balance on a date: PPF, EPF,
// NPS and Sukanya. The balance is carried forward to the valuation date at
// the scheme's rate.
import { today } from "../../format";
import { defaultSchemeRates, isFilled, rollForward, storedDate, toNumber } from "../maths";
import type { AssetClassKey, AssetField, AssetType, InstitutionField, SchemeRateKey } from "./assetCatalogTypes";
import { pctOr } from "./assetDataReading";
import { closeTexts } from "./assetFieldOptions";

type BalanceScheme = {
  type: SchemeRateKey;
  label: string;
  short: string;
  noun: string;
  bucket: AssetClassKey;
  institution: InstitutionField;
  idField: AssetField;
  extraFields?: AssetField[];
  /** NPS moves with markets every day; the others credit interest each 31 March. */
  growth: "smooth" | "fy";
  closeAction: string;
  closeDone: string;
};

export function balanceAssetType(scheme: BalanceScheme): AssetType {
  const builtInRate = defaultSchemeRates[scheme.type];
  return {
    type: scheme.type,
    label: scheme.label,
    short: scheme.short,
    noun: scheme.noun,
    category: "fixed",
    bucket: scheme.bucket,
    institution: scheme.institution,
    nominee: "flag",
    idField: scheme.idField.key,
    asOfField: "as_of",
    fields: [
      scheme.idField,
      { key: "balance", label: "Balance", kind: "money", required: true },
      { key: "as_of", label: "Balance on", kind: "date", required: true, default: today },
      { key: "contributed", label: "Total contributed", kind: "money", hint: "Used to show gains. Leave blank if unknown." },
      { key: "rate", label: "Expected return (% a year)", kind: "percent", placeholder: (builtInRate * 100).toFixed(2) },
      ...(scheme.extraFields ?? []),
    ],
    value: (data, context) => {
      const balance = toNumber(data.balance);
      const balanceOn = storedDate(data.as_of) || context.asOf;
      const rate = pctOr(data.rate, context.rates[scheme.type] ?? builtInRate);
      return {
        value: rollForward(balance, balanceOn, rate, context.asOf, scheme.growth),
        invested: isFilled(data.contributed) ? toNumber(data.contributed) : balance,
        estimated: balanceOn < context.asOf,
      };
    },
    close: closeTexts(scheme.closeAction, scheme.closeDone),
  };
}

const bankOrPostOffice: InstitutionField = { label: "Bank or post office", placeholder: "State Bank of India" };

export const ppfType = balanceAssetType({
  type: "ppf",
  label: "Public Provident Fund",
  short: "PPF",
  noun: "PPF account",
  bucket: "retirement",
  institution: bankOrPostOffice,
  idField: { key: "account_no", label: "PPF account number", kind: "text" },
  extraFields: [{ key: "opened", label: "Opened on", kind: "date", hint: "PPF matures 15 years after the end of the year it was opened." }],
  growth: "fy",
  closeAction: "Close account",
  closeDone: "Closed",
});

export const epfType = balanceAssetType({
  type: "epf",
  label: "Employees' Provident Fund",
  short: "EPF",
  noun: "EPF account",
  bucket: "retirement",
  institution: { label: "Employer", placeholder: "Infosys" },
  idField: { key: "uan", label: "UAN", kind: "text" },
  growth: "fy",
  closeAction: "Mark withdrawn",
  closeDone: "Withdrawn",
});

export const npsType = balanceAssetType({
  type: "nps",
  label: "National Pension System",
  short: "NPS",
  noun: "NPS account",
  bucket: "retirement",
  institution: { label: "CRA", placeholder: "Protean CRA" },
  idField: { key: "pran", label: "PRAN", kind: "text" },
  extraFields: [
    {
      key: "tier",
      label: "Tier",
      kind: "select",
      options: [
        { value: "I", label: "Tier I (pension)" },
        { value: "II", label: "Tier II (withdrawable)" },
      ],
      default: "I",
    },
  ],
  growth: "smooth",
  closeAction: "Close account",
  closeDone: "Closed",
});

export const ssyType = balanceAssetType({
  type: "ssy",
  label: "Sukanya Samriddhi",
  short: "SSY",
  noun: "Sukanya account",
  bucket: "retirement",
  institution: bankOrPostOffice,
  idField: { key: "account_no", label: "SSY account number", kind: "text" },
  extraFields: [{ key: "opened", label: "Opened on", kind: "date", hint: "Sukanya matures 21 years after opening." }],
  growth: "fy",
  closeAction: "Close account",
  closeDone: "Closed",
});
