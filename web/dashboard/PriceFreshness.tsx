import { TriangleAlert } from "lucide-react";
import { useEffect, useState } from "react";
import type { Portfolio } from "../finance";
import { joinClasses } from "../ui";
import { priceFreshness } from "./priceFreshness";

// The "… ago" text moves on by itself while the page stays open.
const tickMs = 60_000;

export type PriceFreshnessProps = {
  p: Pick<Portfolio, "pricesUpdatedAt" | "refreshIssues" | "lastPriceDate">;
  onRefresh: () => void;
  refreshing: boolean;
};

/** How fresh the prices are; clicking refreshes them. */
export function PriceFreshness({ p, onRefresh, refreshing }: PriceFreshnessProps) {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), tickMs);
    return () => window.clearInterval(timer);
  }, []);
  const freshness = priceFreshness(p, refreshing, now);
  const second = freshness.issue ?? freshness.latestClose;
  return (
    <button
      type="button"
      onClick={onRefresh}
      disabled={refreshing}
      title={freshness.tooltip}
      className={joinClasses(
        "flex cursor-pointer items-start gap-1.5 rounded-md px-2 py-1 text-right text-[12px] leading-tight hover:bg-soft disabled:cursor-default",
        freshness.warn ? "text-warning" : "text-muted",
      )}
    >
      {freshness.warn && <TriangleAlert aria-hidden="true" size={14} className="mt-px shrink-0" />}
      <span>
        <span className="block whitespace-nowrap">{freshness.main}</span>
        {second && <span className="block whitespace-nowrap text-[11.5px] opacity-90">{second}</span>}
      </span>
    </button>
  );
}
