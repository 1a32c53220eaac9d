// The price of a holding on a past date, from the best source there is.
import { api, dbFirst, type Instrument, type PricePoint } from "../../data";
import { daysBetween } from "../../format";
import { quoteScaleOf } from "./quoteScale";

export type PriceOnDate = {
  price: number;
  date: string;
  /** The saved row's source ("saved" when it has none), "AMFI" or "market close". */
  source: string;
};

/** A NAV this many days old still prices a day (weekends, holidays). */
const navStaleDays = 7;

// One whole history per scheme code for the page's life; a failed request
// is forgotten, so the next call asks again.
const navHistories = new Map<string, Promise<PricePoint[]>>();

function navHistory(code: string): Promise<PricePoint[]> {
  let history = navHistories.get(code);
  if (!history) {
    history = api.mfHistory(code);
    navHistories.set(code, history);
    history.catch(() => {
      if (navHistories.get(code) === history) navHistories.delete(code);
    });
  }
  return history;
}

/**
 * A price saved for exactly that date; else for a fund with an AMFI code its
 * NAV on or up to a week before the date (a fund with a code never falls
 * through to the chart service); else the chart service's close on or
 * before the date, scaled as the instrument's quotes are. Null when there
 * is none; a failed request propagates.
 */
export async function priceOnDate(
  instrument: Pick<Instrument, "id" | "kind" | "amfi_code" | "symbol">,
  date: string,
): Promise<PriceOnDate | null> {
  const saved = await dbFirst<{ close: number; date: string; source: string | null }>(
    "SELECT close, date, source FROM prices WHERE instrument_id = ? AND date = ?",
    [instrument.id, date],
  );
  if (saved) return { price: saved.close, date: saved.date, source: saved.source || "saved" };

  if (instrument.kind === "mf" && instrument.amfi_code) {
    const point = (await navHistory(instrument.amfi_code)).filter((candidate) => candidate.date <= date).at(-1);
    if (!point || daysBetween(point.date, date) > navStaleDays) return null;
    return { price: point.nav, date: point.date, source: "AMFI" };
  }

  if (instrument.symbol) {
    const [point, scale] = await Promise.all([api.priceOn(instrument.symbol, date), quoteScaleOf(instrument.id)]);
    return point ? { price: point.nav * scale, date: point.date, source: "market close" } : null;
  }
  return null;
}
