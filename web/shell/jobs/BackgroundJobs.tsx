import { useQueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import { getSetting } from "../../data";
import { queryKeys, useAppContext, watchLocalDate } from "../../app";
import { startIdleLock } from "./idleLock";
import { autolockMinutes, DEFAULT_AUTOLOCK_MINUTES, refreshPeriodMinutes } from "./jobSettings";
import { startPriceJob } from "./priceJob";

/**
 * The unlocked app's timers (the price job, the idle lock, and the new day,
 * at which every read is made again: "today" is in the portfolio and its
 * figures); mounted once per unlock, renders nothing.
 */
export function BackgroundJobs() {
  const client = useQueryClient();
  const { lock } = useAppContext();

  useEffect(() => watchLocalDate(() => void client.invalidateQueries()), [client]);

  useEffect(() => {
    let mounted = true;
    let stopPrices = () => {};
    let stopIdle = () => {};
    const markStale = () => void client.invalidateQueries({ queryKey: queryKeys.portfolioAll });
    // A ledger that cannot read its own settings still locks when left
    // alone: the idle lock starts from its own read, with the default when
    // that read fails, whatever becomes of the price job.
    getSetting("refresh_minutes").then(
      (value) => {
        if (mounted) stopPrices = startPriceJob(refreshPeriodMinutes(value), markStale);
      },
      () => undefined,
    );
    getSetting("autolock_minutes").then(
      (value) => autolockMinutes(value),
      () => DEFAULT_AUTOLOCK_MINUTES,
    ).then((minutes) => {
      if (mounted) stopIdle = startIdleLock(minutes, () => void lock().catch(() => undefined));
    });
    return () => {
      mounted = false;
      stopPrices();
      stopIdle();
    };
  }, [client, lock]);

  return null;
}
