// The line under a holding's name: what it is and where it trades.
import type { PortfolioInstrument } from "../finance";

type LabelledInstrument = Pick<PortfolioInstrument, "kind" | "name" | "symbol" | "exchange" | "currency" | "category" | "mf_category">;

/** A scheme category without its "Equity Scheme - " prefix and "Fund(s)" suffix. */
export function fundCategoryLabel(category: string | null | undefined): string {
  return (category ?? "")
    .replace(/^.*?Scheme\s*-\s*/i, "")
    .replace(/\s+Funds?$/i, "")
    .trim();
}

const exchangeBySuffix: Record<string, string> = { NS: "NSE", BO: "BSE" };

function exchangeLabel(instrument: LabelledInstrument): string {
  if (instrument.exchange) return instrument.exchange;
  const dot = instrument.symbol?.lastIndexOf(".") ?? -1;
  if (instrument.symbol && dot >= 0) {
    const suffix = instrument.symbol.slice(dot + 1);
    return exchangeBySuffix[suffix] ?? suffix;
  }
  return instrument.currency === "USD" ? "US" : "";
}

function kindLabel(instrument: LabelledInstrument): string {
  if (instrument.kind === "etf" || /\b(etf|bees)\b/i.test(instrument.name)) return "ETF";
  return instrument.kind === "crypto" ? "Crypto" : "Share";
}

export function instrumentLabel(instrument: LabelledInstrument): string {
  const parts =
    instrument.kind === "mf"
      ? ["Mutual fund", fundCategoryLabel(instrument.mf_category || instrument.category)]
      : [kindLabel(instrument), exchangeLabel(instrument)];
  return parts.filter((part) => part !== "").join(" · ");
}

/** The code a row shows: a fund's folio, a share's symbol without its exchange suffix; else the ISIN. */
export function instrumentCode(instrument: Pick<PortfolioInstrument, "kind" | "symbol" | "isin">, folio: string | null): string {
  if (instrument.kind === "mf") return folio ? `Folio ${folio}` : (instrument.isin ?? "");
  return instrument.symbol ? instrument.symbol.replace(/\.[A-Z]+$/, "") : (instrument.isin ?? "");
}
