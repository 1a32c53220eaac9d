// Today's net worth kept for the family (member 0) and each member, so the
// dashboard can say how it moved. The day's rows are replaced, so the last
// load of a day wins.
import { dbBatch, type Stmt } from "../../data";
import { holdingSums, type HoldingSums } from "./portfolioSummary";
import type { Portfolio, PortfolioData } from "./portfolioTypes";
import { valueHoldings } from "./valueHoldings";

const insertSnapshot = "INSERT OR REPLACE INTO snapshots(date, member_id, assets, liabilities, invested) VALUES (?,?,?,?,?)";

/** Writes nothing for a ledger with neither assets nor liabilities. `portfolio` is the family's. */
export async function saveSnapshots(data: PortfolioData, portfolio: Portfolio): Promise<void> {
  const { totals, asOf } = portfolio;
  if (!(totals.assets > 0) && !(totals.liabilities > 0)) return;
  const row = (memberId: number, of: HoldingSums): Stmt => ({
    sql: insertSnapshot,
    params: [asOf, memberId, of.assets, of.liabilities, of.invested],
  });
  const statements = [row(0, totals)];
  // A member's totals as that member's portfolio has them; only the sums are needed, not its return or checks.
  for (const member of data.members) {
    const { positions, manual } = valueHoldings(data, member.id, asOf);
    statements.push(row(member.id, holdingSums(positions, manual)));
  }
  await dbBatch(statements);
}
