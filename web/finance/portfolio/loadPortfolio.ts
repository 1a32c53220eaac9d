// The central read of the app: due SIP instalments written, the ledger read,
// the portfolio computed, and for the whole family today's snapshots kept.
import { today } from "../../format";
import { generateSipInstalments } from "../sips";
import { computePortfolio } from "./computePortfolio";
import { loadPortfolioData } from "./loadPortfolioData";
import type { Portfolio, PortfolioData } from "./portfolioTypes";
import { saveSnapshots } from "./saveSnapshots";

export type LoadedPortfolio = { raw: PortfolioData; p: Portfolio };

/** The ledger as the valuation reads it, once today's due SIP instalments are written (best effort). */
export async function readPortfolioLedger(): Promise<PortfolioData> {
  await generateSipInstalments(today()).catch(() => undefined);
  return loadPortfolioData();
}

/**
 * Fails only when the ledger cannot be read; instalments and snapshots are
 * best effort. `read` may hand over a read shared with other loads.
 */
export async function loadPortfolio(
  memberId: number | null,
  read: () => Promise<PortfolioData> = readPortfolioLedger,
): Promise<LoadedPortfolio> {
  const date = today();
  const raw = await read();
  const p = computePortfolio(raw, memberId, date);
  if (memberId === null) await saveSnapshots(raw, p).catch(() => undefined);
  return { raw, p };
}
