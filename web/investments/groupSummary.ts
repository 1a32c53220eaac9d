// The figures over a group of holdings: its section heading and total bar.
import { type CashFlow, type Position, xirr } from "../finance";

export type GroupSummary = {
  count: number;
  invested: number;
  value: number;
  /** Realised for closed holdings, on paper for open ones. */
  gain: number;
  day: number;
  /** Open holdings only: a sold holding's dividends are in its realised gain. */
  dividends: number;
  xirr: number | null;
};

export type SummedPosition = Pick<Position, "invested" | "value" | "dayChange" | "closed" | "realized" | "dividends" | "flows">;

export function positionGain(position: Pick<Position, "closed" | "realized" | "value" | "invested">): number {
  return position.closed ? position.realized : position.value - position.invested;
}

export function groupSummary(positions: readonly SummedPosition[], today: string): GroupSummary {
  const open = positions.filter((position) => !position.closed);
  const openValue = open.reduce((sum, position) => sum + position.value, 0);
  const flows: CashFlow[] = positions.flatMap((position) => position.flows);
  if (openValue > 0) flows.push({ date: today, amount: openValue });
  return {
    count: positions.length,
    invested: positions.reduce((sum, position) => sum + position.invested, 0),
    value: positions.reduce((sum, position) => sum + position.value, 0),
    gain: positions.reduce((sum, position) => sum + positionGain(position), 0),
    day: positions.reduce((sum, position) => sum + position.dayChange, 0),
    dividends: open.reduce((sum, position) => sum + position.dividends, 0),
    xirr: flows.length >= 2 ? xirr(flows) : null,
  };
}
