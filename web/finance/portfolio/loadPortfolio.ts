// The central read of the app: due SIP instalments written, the ledger read,
// the portfolio computed, and for the whole family today's snapshots kept.
import { today } from "../../shell/format";
import { generateSipInstalments } from "../sips";
import { computePortfolio } from "./computePortfolio";
import { loadPortfolioData } from "./loadPortfolioData";
import type { Portfolio, PortfolioData } from "./portfolioTypes";
import { saveSnapshots } from "./saveSnapshots";

export type LoadedPortfolio = { raw: PortfolioData; p: Portfolio };

/** Fails only when the ledger cannot be read; instalments and snapshots are best effort. */
export async function loadPortfolio(memberId: number | null): Promise<LoadedPortfolio> {
  const date = today();
  await generateSipInstalments(date).catch(() => undefined);
  const raw = await loadPortfolioData();
  const p = computePortfolio(raw, memberId, date);
  if (memberId === null) await saveSnapshots(raw, p).catch(() => undefined);
  return { raw, p };
}
