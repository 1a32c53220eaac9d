// Axis settings shared by every cartesian chart, spread into Recharts' axes.
import { axisTickStyle, xAxisLine } from "./chartStyle";

export const xAxisProps = { tick: axisTickStyle, tickLine: false, axisLine: xAxisLine } as const;
export const yAxisProps = { tick: axisTickStyle, tickLine: false, axisLine: false, width: 76 } as const;
