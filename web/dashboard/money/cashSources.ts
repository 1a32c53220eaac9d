// What the money model reads besides the value tracks: income records, the
// loans and policies, payroll accounts and SIP plans of the member in view.
import { queryOptions, useQuery } from "@tanstack/react-query";
import { type IncomeRecord, incomeFromRow, loadSipPlans, withBankDayCount } from "../../finance";
import { dbQuery, type Income, isJsonObject, type JsonObject, listAssets, listIncome } from "../../data";
import { queryKeys, readRevised, useAppContext } from "../../app";
import type { MoneyHolding, MoneySip } from "./moneyTypes";

export type CashSources = {
  rows: Income[];
  incomes: IncomeRecord[];
  holdings: MoneyHolding[];
  /** Track keys of the EPF accounts. */
  payroll: string[];
  sips: MoneySip[];
};

const holdingTypes = new Set(["loan", "term", "health", "life"]);

/** The object the text holds, or null when it is not one: such a holding is left out rather than read as empty. */
function parsedData(text: string): JsonObject | null {
  try {
    const value: unknown = JSON.parse(text);
    return isJsonObject(value) ? value : null;
  } catch {
    return null;
  }
}

export async function loadCashSources(memberId: number | null): Promise<CashSources> {
  const [incomeRows, assets, plans, instruments] = await Promise.all([
    listIncome(),
    listAssets(),
    loadSipPlans(),
    dbQuery<{ id: number; name: string }>("SELECT id, name FROM instruments"),
  ]);
  const inView = (owner: number | null) => memberId === null || owner === memberId;
  const rows = incomeRows.filter((row) => inView(row.member_id));
  const holdings: MoneyHolding[] = [];
  for (const asset of assets) {
    if (asset.is_closed || !holdingTypes.has(asset.type) || !inView(asset.member_id)) continue;
    const data = parsedData(asset.data);
    if (!data) continue;
    holdings.push({ id: asset.id, name: asset.name, type: asset.type, institution: asset.institution, data: withBankDayCount(asset.type, asset.institution, data) });
  }
  const names = new Map(instruments.map((instrument) => [instrument.id, instrument.name]));
  return {
    rows,
    incomes: rows.map(incomeFromRow),
    holdings,
    payroll: assets.filter((asset) => asset.type === "epf" && inView(asset.member_id)).map((asset) => `a${asset.id}`),
    sips: plans
      .filter((plan) => inView(plan.memberId))
      .map((plan) => ({ key: `${plan.instrumentId}:${plan.memberId}`, label: names.get(plan.instrumentId) ?? "SIP", plan })),
  };
}

/** `revision`: the ledger revision the sources were read under (see ledgerRevision.ts), null when unknown. */
export const cashSourcesQuery = (memberId: number | null) =>
  queryOptions({
    queryKey: queryKeys.cashSources(memberId),
    queryFn: async () => {
      const { revision, value } = await readRevised(() => loadCashSources(memberId));
      return { ...value, revision };
    },
  });

export function useCashSources() {
  return useQuery(cashSourcesQuery(useAppContext().memberId));
}
