// The central read of the app: due SIP instalments written, the ledger read,
// the portfolio computed, and for the whole family today's snapshots kept.
import { today } from "../../format";
import { generateSipInstalments } from "../sips";
import { computePortfolio } from "./computePortfolio";
import { loadPortfolioData } from "./loadPortfolioData";
import type { Portfolio, PortfolioData } from "./portfolioTypes";
import { saveSnapshots } from "./saveSnapshots";

export type LoadedPortfolio = { raw: PortfolioData; p: Portfolio };

/**
 * The ledger as the valuation reads it, with today's due SIP instalments
 * written (best effort). The read does not wait for the instalments: on most
 * days none is due, so it goes out beside their check, and only a check that
 * wrote some reads the ledger again.
 */
export async function readPortfolioLedger(): Promise<PortfolioData> {
  const [written, read] = await Promise.all([
    generateSipInstalments(today()).catch(() => 0),
    loadPortfolioData().then(
      (data) => ({ data }),
      (error: unknown) => ({ error }),
    ),
  ]);
  if (written > 0) return loadPortfolioData();
  if ("error" in read) throw read.error;
  return read.data;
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
  // Only the next days' change reads them: the page does not wait for the write.
  if (memberId === null) void saveSnapshots(raw, p).catch(() => undefined);
  return { raw, p };
}
