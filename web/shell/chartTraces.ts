// Recharts measures a label's text in a hidden span that it appends to
// <body>, outside React's tree, and leaves there with the last text it
// measured: a ledger figure ("−₹50 L") would outlive the charts, and a lock.
const MEASUREMENT_SPAN_ID = "recharts_measurement_span";

/** Removes what the chart library left in the document; it makes a new span when it measures again. */
export function removeChartTraces(document: Document): void {
  document.getElementById(MEASUREMENT_SPAN_ID)?.remove();
}
