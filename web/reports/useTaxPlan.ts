// The planner of one member and year over the whole family's ledger.
import { useQuery } from "@tanstack/react-query";
import { computePortfolio, loadPortfolioData, loadPropertyParts, emptyPropertyParts, propertyInput, type TaxPlan, taxPlanner } from "../finance";
import { queryKeys } from "../app";
import { today } from "../format";
import { elssPurchases, entriesFor } from "./taxEntries";

export type TaxPlanView = { plan: TaxPlan; entriesText: string | null };

async function loadTaxPlan(memberId: number, fy: number): Promise<TaxPlanView> {
  const [raw, parts] = await Promise.all([loadPortfolioData(), loadPropertyParts()]);
  const asOf = today();
  const portfolio = computePortfolio(raw, null, asOf);
  const owned = [...portfolio.manual, ...portfolio.closedManual].filter((holding) => holding.asset.member_id === memberId);
  const entriesText = raw.settings.tax_entries ?? null;
  const plan = taxPlanner({
    fy,
    holdings: owned.map(({ asset, data }) => ({ id: asset.id, type: asset.type, name: asset.name, institution: asset.institution, data })),
    entered: entriesFor(entriesText, memberId, fy),
    dob: raw.members.find((member) => member.id === memberId)?.dob ?? null,
    asOf,
    elss: elssPurchases(raw.txns, raw.instruments, memberId),
    properties: owned
      .filter((holding) => holding.asset.type === "real_estate")
      .map(({ asset, data }) => ({ id: asset.id, name: asset.name, input: propertyInput(data, parts.get(asset.id) ?? emptyPropertyParts()) })),
  });
  return { plan, entriesText };
}

export function useTaxPlan(memberId: number | null, fy: number) {
  return useQuery({
    queryKey: queryKeys.taxPlan(memberId, fy),
    queryFn: () => loadTaxPlan(memberId!, fy),
    enabled: memberId !== null,
  });
}
