// The price of a holding on the date a form shows, looked up once the date
// has stopped changing.
import { useQuery } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { priceOnDate, type PriceOnDate } from "../finance";
import { queryKeys } from "../app";
import type { Instrument } from "../data";
import { hasPricingKey, loadInstrument } from "./instrumentRead";

export type PriceLookup =
  | { state: "idle" }
  | { state: "loading" }
  | { state: "ok"; p: PriceOnDate }
  | { state: "none" }
  | { state: "error" };

const waitMs = 300;

/** What a lookup needs of an instrument; one not stored yet has no id (0) and so no saved prices. */
export type PricedInstrument = Pick<Instrument, "id" | "kind" | "amfi_code" | "symbol">;

/** `held`: a stored instrument's id, or an instrument not stored yet. */
export function usePriceLookup(held: number | PricedInstrument, date: string): PriceLookup {
  const instrumentId = typeof held === "number" ? held : 0;
  const { data: stored } = useQuery({
    queryKey: queryKeys.instrument(instrumentId),
    queryFn: () => loadInstrument(instrumentId),
    enabled: typeof held === "number",
  });
  const instrument = typeof held === "number" ? stored : held;
  const [look, setLook] = useState<PriceLookup>({ state: "idle" });
  useEffect(() => {
    if (instrument === undefined) return;
    if (instrument === null || !hasPricingKey(instrument) || !date) {
      setLook({ state: "none" });
      return;
    }
    // A newer date drops the answer for this one, however late it comes.
    let current = true;
    setLook({ state: "loading" });
    const timer = window.setTimeout(() => {
      priceOnDate(instrument, date).then(
        (p) => current && setLook(p ? { state: "ok", p } : { state: "none" }),
        () => current && setLook({ state: "error" }),
      );
    }, waitMs);
    return () => {
      current = false;
      window.clearTimeout(timer);
    };
  }, [instrument, date]);
  return look;
}
