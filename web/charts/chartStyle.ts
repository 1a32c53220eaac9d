// The look every chart shares.

export const axisTickStyle = { fontSize: 11.5, fill: "var(--muted)" };
export const gridStroke = "var(--line)";
export const xAxisLine = { stroke: "var(--line)" };
/** The hover band behind a bar chart's column. */
export const barCursor = { fill: "var(--soft)", fillOpacity: 0.6, stroke: "none" };
export const chartMargin = { top: 10, right: 12, bottom: 0, left: 0 };

/** "FY 2024-25" read as "2024-25" under a bar. */
export function withoutFy(label: string): string {
  return label.replace(/^FY\s+/, "");
}
