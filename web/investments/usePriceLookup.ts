// The price of a holding on the date a form shows, looked up once the date
// has stopped changing.
import { useQuery } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { priceOnDate, type PriceOnDate } from "../finance";
import { queryKeys } from "../app";
import { hasPricingKey, loadInstrument } from "./instrumentRead";

export type PriceLookup =
  | { state: "idle" }
  | { state: "loading" }
  | { state: "ok"; p: PriceOnDate }
  | { state: "none" }
  | { state: "error" };

const waitMs = 300;

export function usePriceLookup(instrumentId: number, date: string): PriceLookup {
  const { data: instrument } = useQuery({ queryKey: queryKeys.instrument(instrumentId), queryFn: () => loadInstrument(instrumentId) });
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
