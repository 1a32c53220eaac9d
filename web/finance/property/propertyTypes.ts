// The records of a property's money history and the engine's input.
import type { IncomeRecord } from "../income";
import type { StoredData } from "../maths";

export type PropertyEntryData = {
  /** The amount of a recurring cost from a date on. */
  changes: { from?: string; amount?: unknown }[];
  /** "YYYY-MM" → the amount of one month; 0 skips the month. */
  overrides: Record<string, unknown>;
};

/** A row of `property_entries` with its data parsed. */
export type PropertyEntry = {
  id: number;
  asset_id: number;
  date: string;
  kind: string;
  amount: unknown;
  /** Empty or `once` for a one-off; else the frequency of a recurring cost. */
  frequency?: string | null;
  end_date?: string | null;
  note?: string | null;
  data: PropertyEntryData;
};

/** A row of `property_values`. */
export type PropertyValuation = { asset_id: number; date: string; value: number; source?: string | null };

export type PropertyInput = {
  /** The family's share, a fraction. */
  share: number;
  entries: PropertyEntry[];
  values: PropertyValuation[];
  /** The data of each linked loan. */
  loans: StoredData[];
  rents: IncomeRecord[];
  kind: string;
  use: string;
  completedOn: string | null;
  fmv2001: number | null;
};

/** One dated amount of an entry: a one-off entry, or one month of a recurring one. */
export type ExpandedItem = {
  date: string;
  kind: string;
  amount: number;
  note: string | null;
  entryId: number;
  /** From a recurring entry. */
  auto?: boolean;
  /** The month has the user's correction. */
  corrected?: boolean;
};

export type PropertySale = { date: string; price: number; costs: number };

export type DatedAmount = { date: string; amount: number };
