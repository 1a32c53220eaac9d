import { expect, test } from "vitest";
import { depositoryColumns, depositoryFigures } from "./depositoryColumns";

test.each([
  ["ISIN Security Current Bal. Market Price (₹) Value (₹)", ["name", "quantity", "price", "value"]],
  ["ISIN Security Face Value Current Bal. Free Bal. Frozen Bal. Pledged Bal. Market Price (₹) Value (₹)", ["name", "faceValue", "quantity", "free", "frozen", "pledged", "price", "value"]],
  ["ISIN Company Name Face Value Safekeep Bal. Lock-in Bal. Free Balance Closing Price Market Value", ["name", "faceValue", "other", "frozen", "free", "price", "value"]],
  ["ISIN Security Coupon Rate Maturity Date Face Value Qty. Rate Value", ["name", "coupon", "maturity", "faceValue", "quantity", "price", "value"]],
  ["ISIN Scheme Name Folio No. No. of Units Avg. Cost per Unit NAV Invested Amount Current Value", ["name", "folio", "quantity", "averageCost", "price", "cost", "value"]],
  ["ISIN Security Coupon Rate (%)Maturity Date Face Value (₹) Quantity Market Price (₹) Value (₹)", ["name", "coupon", "maturity", "faceValue", "quantity", "price", "value"]],
  ["ISIN Scheme Name Folio No. No. of UnitsAverage Cost Per Units (₹) NAV (₹) Value (₹)", ["name", "folio", "quantity", "averageCost", "price", "value"]],
  ["ISIN Stock Symbol Company Name Current Bal Market Price Value", ["symbol", "name", "quantity", "price", "value"]],
  ["ISIN Security Current Free Market Price (₹)Market Value (₹)", ["name", "quantity", "free", "price", "value"]],
  ["ISIN Security Balance Current Market Price Value", ["name", "quantity", "price", "value"]],
  ["Scheme Name ISIN Folio No. No. of Units NAV (₹) Value (₹)", ["name", "folio", "quantity", "price", "value"]],
  ["Sr. No. ISIN Security F.V. Current Bal. Rate Value", ["other", "name", "faceValue", "quantity", "price", "value"]],
  ["ISIN Security Face Value", null],
  ["ISIN INE002A01018 RELIANCE Current Bal. Value", null],
  ["Equity Shares", null],
])("%s", (line, columns) => {
  expect(depositoryColumns(line)).toEqual(columns);
});

test.each([
  { label: "a name that ends in a number", rest: "NIPPON INDIA ETF NIFTY 50 100 265.10 26,510.00", figures: { name: "NIPPON INDIA ETF NIFTY 50", units: 100, nav: 265.1, value: 26510, printed: { units: "100", nav: "265.10" } } },
  { label: "no value: the units at the price", rest: "ITC LTD 40 410.25 -", figures: { name: "ITC LTD", units: 40, nav: 410.25, value: 16410, printed: { units: "40", nav: "410.25" } } },
  { label: "too few tokens", rest: "100 265.10 26,510.00", figures: null },
  { label: "a token that does not fit its column", rest: "ITC LTD forty 410.25 16,410.00", figures: null },
])("a row under quantity, price and value: $label", ({ rest, figures }) => {
  const read = depositoryFigures(rest, ["name", "quantity", "price", "value"]);
  expect(read).toEqual(figures && { ...figures, cost: null });
});
