// A value track: one holding's value on any date, with the dated money that
// went in and came out. Growth figures and charts are sums over tracks.
import type { AssetClassKey, SchemeRateKey } from "../catalog";
import type { CashFlow, defaultSchemeRates } from "../maths";

export type Track = {
  /** "<instrument id>:<member id>" for a market holding; "a<asset id>" for a manual asset. */
  key: string;
  label: string;
  bucket: AssetClassKey;
  memberId: number | null;
  /** Past values are modelled rather than priced. */
  estimated: boolean;
  liability: boolean;
  /** Rupees on the date. */
  value: (date: string) => number;
  /** Market holdings: the date of the month-end price used for the date, or null when it came from elsewhere. */
  priceDate?: (date: string) => string | null;
  /** Rupees, positive when put in, negative when taken out or paid out. */
  money: CashFlow[];
  /** The money that changed the capital, where it differs from `money`. */
  capital?: CashFlow[];
  /** The money that crossed the family's bank account, where it differs from `money`. */
  cash?: CashFlow[];
};

export type TrackContext = {
  asOf: string;
  /** Rupees per unit of the currency on the date, 0 when unknown. */
  fxAt: (currency: string, date: string) => number;
  /** Rupees per gram of 24-karat gold on the date, null when unknown. */
  goldAt: (date: string) => number | null;
  /** The user's scheme rates, fractions. */
  rates: Partial<Record<SchemeRateKey, number>>;
  defaultRates: typeof defaultSchemeRates;
};
