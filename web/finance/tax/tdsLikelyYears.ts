// The financial years in which a bank will likely deduct tax from a resident
// deposit's interest: when one member's interest from that bank in the year,
// pooled over every FD and RD there, crosses the TDS threshold. A deposit's
// value is then net of that tax.
import { addMonths } from "../../format";
import { fdTerms } from "../deposits";
import { fyOf, isRecord, type StoredData, storedDate, storedText, toNumber } from "../maths";
import { interestByFy } from "./interestIncome";
import { isSeniorInFy, tdsThresholdFor } from "./taxLimits";

export type TdsAsset = {
  id: number;
  type: string;
  member_id: number | null;
  name: string;
  institution: string | null;
  data: StoredData;
};

function institutionKey(asset: TdsAsset): string {
  const institution = (asset.institution ?? "").trim();
  return (institution || `${asset.name}#${asset.id}`).toLowerCase();
}

function depositSpan(asset: TdsAsset, date: string): { start: string; end: string } | null {
  const data = asset.data;
  const start = asset.type === "fd" ? (fdTerms(data, date)[0]?.start ?? "") : storedDate(data.start);
  if (!start) return null;
  const closedOn = isRecord(data.closed) ? storedDate(data.closed.date) : "";
  const maturity =
    asset.type === "fd" ? storedDate(data.maturity) : toNumber(data.months) > 0 ? addMonths(start, toNumber(data.months)) : "";
  const end = closedOn || (maturity > date ? maturity : date);
  return { start, end };
}

/** FD asset id → the financial years (start years, ascending) in which TDS is likely. */
export function tdsLikelyYears(
  assets: readonly TdsAsset[],
  dobByMember: ReadonlyMap<number, string | null>,
  date: string,
): Map<number, number[]> {
  const deposits = assets.filter(
    (asset) => (asset.type === "fd" || asset.type === "rd") && (storedText(asset.data.account_kind) || "resident") === "resident",
  );
  const pools = new Map<string, number>();
  const poolKey = (asset: TdsAsset, fy: number) => `${asset.member_id}|${institutionKey(asset)}|${fy}`;
  const yearsOf = new Map<number, number[]>();

  for (const asset of deposits) {
    const span = depositSpan(asset, date);
    if (!span) continue;
    const years: number[] = [];
    const interestIn = interestByFy(asset);
    for (let fy = fyOf(span.start); fy <= fyOf(span.end); fy++) {
      years.push(fy);
      const key = poolKey(asset, fy);
      pools.set(key, (pools.get(key) ?? 0) + interestIn(fy));
    }
    if (asset.type === "fd") yearsOf.set(asset.id, years);
  }

  const result = new Map<number, number[]>();
  for (const asset of deposits) {
    const years = yearsOf.get(asset.id);
    if (!years) continue;
    const dob = asset.member_id === null ? null : (dobByMember.get(asset.member_id) ?? null);
    const likely = years.filter((fy) => (pools.get(poolKey(asset, fy)) ?? 0) > tdsThresholdFor(fy, isSeniorInFy(dob, fy)));
    if (likely.length > 0) result.set(asset.id, likely);
  }
  return result;
}
