// The reader's pension statement in the shape the finance engine merges.
import type { NpsStatement as EngineStatement } from "../../finance";
import type { NpsStatement } from "../reading";

/**
 * A statement without a start date is taken as a period known by its end
 * only; NAVs without a date of their own are the valuation day's; a scheme
 * without a fund manager is named by its scheme name. A scheme whose class
 * did not read is stored without one, so the allocation counts it in no class.
 */
export function engineNpsStatement(statement: NpsStatement): EngineStatement {
  return {
    contributions: statement.contributions,
    withdrawals: statement.withdrawals,
    period: { from: statement.period.from ?? statement.period.to, to: statement.period.to },
    value: statement.value,
    totalContribution: statement.totalContribution,
    totalWithdrawal: statement.totalWithdrawal,
    charges: statement.charges,
    xirr: statement.xirr,
    schemeChoice: statement.schemeChoice,
    schemes: statement.schemes.map((scheme) => ({
      assetClass: scheme.assetClass as EngineStatement["schemes"][number]["assetClass"],
      pfm: scheme.pfm ?? scheme.name,
      units: scheme.units,
      nav: scheme.nav,
      value: scheme.value,
    })),
    navDate: statement.navDate ?? statement.period.to,
    pran: statement.pran,
    tier: statement.tier,
  };
}
