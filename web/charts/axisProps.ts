// Axis settings shared by every cartesian chart, spread into Recharts' axes.
import { formatMoneyShort } from "../format";
import { tickText } from "./AxisTickText";
import { axisTickStyle, xAxisLine } from "./chartStyle";

export const xAxisProps = { tick: tickText(axisTickStyle), tickLine: false, axisLine: xAxisLine } as const;
export const yAxisProps = { tick: tickText(axisTickStyle), tickLine: false, axisLine: false, width: 76 } as const;
// For the axes that show every tick they are given: ticks our code chose and spaced (see tickText's `placed`).
const placedTick = tickText(axisTickStyle, { placed: true });
export const placedXAxisProps = { ...xAxisProps, tick: placedTick, interval: 0 } as const;
/** A money axis at the given ticks, which span its whole range, every one shown. */
export const moneyAxisProps = (ticks: readonly number[]) =>
  ({
    ...yAxisProps,
    tick: placedTick,
    tickFormatter: (value: number) => formatMoneyShort(value),
    ticks: [...ticks],
    domain: [ticks[0], ticks[ticks.length - 1]],
    interval: 0,
  }) as const;
/** The year labels under bars, a little larger than other ticks. */
export const yearTickSize = 12;
export const yearAxisTick = tickText({ ...axisTickStyle, fontSize: yearTickSize });
export const placedYearAxisTick = tickText({ ...axisTickStyle, fontSize: yearTickSize }, { placed: true });
/** The dates our code placed under an axis of points, the last one ending at its point. */
export const pointAxisTick = tickText(axisTickStyle, { lastEndsAtPoint: true, placed: true });
