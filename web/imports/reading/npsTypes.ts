// A pension (NPS) transaction statement as the readers give it.

export type NpsTier = "I" | "II";
export type NpsAssetClass = "E" | "C" | "G" | "A";

export type NpsStatementScheme = {
  name: string;
  pfm: string | null;
  assetClass: NpsAssetClass | null;
  value: number;
  units: number;
  nav: number;
};

export type NpsStatementContribution = {
  date: string;
  particulars: string;
  uploadedBy: string | null;
  employee: number;
  employer: number;
  total: number;
  /** "nps:" and a hash; the same contribution gets the same one in every statement. */
  ref: string;
};

/** Money taken out of the account: kept with it, never a contribution. */
export type NpsStatementWithdrawal = {
  date: string;
  particulars: string;
  /** Rupees taken out, above 0. */
  amount: number;
  /** Made as a contribution's is, from the row as printed. */
  ref: string;
};

export type NpsStatement = {
  cra: "Protean";
  source: "pdf" | "csv" | "sheet";
  /** Twelve digits. */
  pran: string;
  name: string | null;
  tier: NpsTier;
  /** `to` is the day the holdings are valued on. */
  period: { from: string | null; to: string };
  value: number;
  totalContribution: number;
  totalWithdrawal: number;
  charges: number | null;
  contributionsCount: number | null;
  /** The statement's own yearly return as a fraction. */
  xirr: number | null;
  schemeChoice: string | null;
  navDate: string | null;
  schemes: NpsStatementScheme[];
  contributions: NpsStatementContribution[];
  withdrawals: NpsStatementWithdrawal[];
  /** The other tier's statement when the file holds both, read from its own lines. */
  otherTier?: NpsStatement;
  /** Dated rows of the contribution table that could not be read; named in the warnings. */
  unreadContributions: number;
  warnings: string[];
};

/** A statement before `finishNpsStatement` gives it references and warnings. */
export type NpsStatementDraft = Omit<NpsStatement, "contributions" | "withdrawals" | "warnings"> & {
  /** Withdrawals among them too, as the table prints both: finishing sorts them out. */
  contributions: Omit<NpsStatementContribution, "ref">[];
};
