// What a consolidated account statement import did, as stored in `imports.stats`.
import type { SipPattern, SipReconciliation } from "../../finance";
import type { CasPeriod } from "../reading";

export type SipSuggestion = SipPattern & {
  instrumentId: number;
  memberId: number;
  name: string;
  folio: string | null;
  /** The latest purchase of the holding. */
  lastBuy: string;
};

export type CasImportSummary = {
  schemes: number;
  inserted: number;
  skipped: number;
  /** Names of schemes whose instrument has neither a trading code nor an AMFI code. */
  unpriced: string[];
  sips: SipReconciliation[];
  sipSuggestions: SipSuggestion[];
  period?: CasPeriod;
  on?: string;
  /** A depository statement's member, and the ISINs it listed that were left unselected. */
  memberId?: number;
  leftOut?: string[];
};

export const emptyCasSummary = (): CasImportSummary => ({ schemes: 0, inserted: 0, skipped: 0, unpriced: [], sips: [], sipSuggestions: [] });
