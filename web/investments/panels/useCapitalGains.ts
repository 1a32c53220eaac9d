// Every position's capital gains and each member's slab, read once for the
// holding page and the tax page alike.
import { useQuery } from "@tanstack/react-query";
import { computePortfolio, fxLookupOrZero, fyOf, incomeFromRow, loadHistory, loadPortfolioData } from "../../finance";
import { queryKeys } from "../../app";
import { listIncome, type Member } from "../../data";
import { today } from "../../format";
import { memberSlab, type MemberSlab, positionGains, type PositionGains, yearlyIncome } from "./positionGains";

export type CapitalGains = {
  positions: PositionGains[];
  members: Member[];
  /** Member id → slab. */
  slabs: Map<number, MemberSlab>;
  asOf: string;
};

export async function loadCapitalGains(): Promise<CapitalGains> {
  const asOf = today();
  const [raw, history, incomeRows] = await Promise.all([loadPortfolioData(), loadHistory(), listIncome()]);
  const fxAt = fxLookupOrZero(raw, history);
  const portfolio = computePortfolio(raw, null, asOf);
  const held = new Map(portfolio.positions.map((position) => [position.key, position]));
  const instruments = new Map(raw.instruments.map((instrument) => [instrument.id, instrument]));

  const groups = new Map<string, typeof raw.txns>();
  for (const txn of raw.txns) {
    const key = `${txn.instrument_id}:${txn.member_id}`;
    const group = groups.get(key);
    if (group) group.push(txn);
    else groups.set(key, [txn]);
  }
  const positions: PositionGains[] = [];
  for (const [key, rows] of groups) {
    const instrument = instruments.get(rows[0].instrument_id);
    if (!instrument) continue;
    const position = held.get(key);
    positions.push(positionGains(instrument, rows[0].member_id, rows, { value: position?.value ?? 0, units: position?.units ?? 0 }, asOf, fxAt));
  }

  const incomes = incomeRows.map(incomeFromRow);
  const fy = fyOf(asOf);
  const slabs = new Map(
    raw.members.map((member) => [member.id, memberSlab(member.tax_slab, yearlyIncome(incomes, member.id, fy), member.residency === "resident", fy)]),
  );
  return { positions, members: raw.members, slabs, asOf };
}

export function useCapitalGains() {
  return useQuery({ queryKey: queryKeys.capitalGains, queryFn: loadCapitalGains });
}
