// How fresh the prices on screen are: one line for the header of the
// dashboard and the investments page, warning when they are old or a
// source or holding failed at the last refresh.
import type { Portfolio } from "../finance";
import { formatDate, formatDateTime, parseTimeText, timeAgo, today } from "../format";

export type Freshness = {
  main: string;
  /** Shown under the main line when something warns. */
  issue: string | null;
  warn: boolean;
  /** "latest close <date>", when nothing warns and the latest price is older than today. */
  latestClose: string | null;
  tooltip: string;
};

const dayMs = 86_400_000;

/** The date or time text without the current year, which every reader knows. */
function withoutYear(text: string, year: number): string {
  return text.replace(` ${year}`, "");
}

const counted = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export function priceFreshness(
  p: Pick<Portfolio, "pricesUpdatedAt" | "refreshIssues" | "lastPriceDate">,
  refreshing: boolean,
  now: number = Date.now(),
  todayIso: string = today(),
): Freshness {
  const stamp = p.pricesUpdatedAt;
  const updatedAt = parseTimeText(stamp);
  const old = updatedAt === null || now - updatedAt > dayMs;
  const year = new Date(now).getFullYear();

  let issue: string | null = null;
  if (updatedAt !== null) {
    const sources = p.refreshIssues?.sources ?? 0;
    const holdings = p.refreshIssues?.holdings ?? 0;
    if (sources > 0) issue = `${counted(sources, "price source", "price sources")} didn't answer`;
    else if (holdings > 0) issue = `${counted(holdings, "holding", "holdings")} couldn't be priced`;
    else if (old) issue = "over a day old";
  }
  const warn = old || issue !== null;

  let main: string;
  if (refreshing) main = "Refreshing prices…";
  else if (updatedAt === null) main = "Prices not fetched yet";
  else {
    const ago = timeAgo(stamp, now);
    main = ago ? `Prices updated ${ago}` : `Prices as of ${withoutYear(formatDateTime(stamp), year)}`;
  }

  const latestClose =
    !warn && p.lastPriceDate && p.lastPriceDate < todayIso ? `latest close ${withoutYear(formatDate(p.lastPriceDate), year)}` : null;
  return {
    main,
    issue,
    warn,
    latestClose,
    tooltip: updatedAt !== null ? `Refresh prices · last updated ${formatDateTime(stamp)}` : "Refresh prices",
  };
}
