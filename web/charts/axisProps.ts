// Axis settings shared by every cartesian chart, spread into Recharts' axes.
import { formatMoneyShort } from "../format";
import { tickText } from "./AxisTickText";
import { axisTickStyle, xAxisLine } from "./chartStyle";

export const xAxisProps = { tick: tickText(axisTickStyle), tickLine: false, axisLine: xAxisLine } as const;
export const yAxisProps = { tick: tickText(axisTickStyle), tickLine: false, axisLine: false, width: 76 } as const;
/**
 * A money axis at the given ticks, which span its whole range: Recharts then
 * places every tick as given and measures no label.
 */
export const moneyAxisProps = (ticks: readonly number[]) =>
  ({ ...yAxisProps, tickFormatter: (value: number) => formatMoneyShort(value), ticks: [...ticks], domain: [ticks[0], ticks[ticks.length - 1]], interval: 0 }) as const;
/** The year labels under bars, a little larger than other ticks. */
export const yearTickSize = 12;
export const yearAxisTick = tickText({ ...axisTickStyle, fontSize: yearTickSize });
/** The dates under an axis of points, the last one ending at its point. */
export const pointAxisTick = tickText(axisTickStyle, { lastEndsAtPoint: true });
