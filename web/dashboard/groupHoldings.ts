// The portfolio's holdings as the group cards read them.
import type { Portfolio } from "../finance";
import type { GroupHolding } from "./holdingGroups";

export function groupHoldings(p: Pick<Portfolio, "positions" | "manual" | "closedManual">): GroupHolding[] {
  return [
    ...p.positions
      .filter((position) => !position.closed)
      .map((position) => ({ bucket: position.bucket, type: null, trackKey: null, value: position.value, invested: position.invested, open: true })),
    ...p.manual
      .filter((holding) => !holding.liability)
      .map((holding) => ({
        bucket: holding.bucket, type: holding.asset.type, trackKey: `a${holding.asset.id}`,
        value: holding.value, invested: holding.invested, open: true,
      })),
    ...p.closedManual.map((holding) => ({
      bucket: holding.bucket, type: holding.asset.type, trackKey: `a${holding.asset.id}`, value: 0, invested: 0, open: false,
    })),
  ];
}
