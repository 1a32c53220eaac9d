import { describe, expect, test } from "vitest";
import { fifoLots, type LotInput } from "./fifoLots";
import { withoutReversedRows } from "./reversedRows";

let nextId = 1;
const row = (date: string, type: string, units: number, amount: number, folio: string | null = "F1"): LotInput => ({ id: nextId++, date, type, units, amount, folio });

const buy = row("2023-04-05", "buy", 100, 10_000);
const sip = row("2023-06-05", "sip", 47.619, 5_000);
const sipAgain = row("2023-07-05", "sip", 47.619, 5_000);
const redemption = row("2023-09-15", "sell", -100, -10_800);

describe("withoutReversedRows", () => {
  test.each([
    { label: "a bounced instalment and its reversal", rows: [buy, sip, row("2023-06-09", "reversal", -47.619, -5_000)], kept: [buy] },
    { label: "a redemption taken back", rows: [buy, redemption, row("2023-09-20", "reversal", 100, 10_800)], kept: [buy] },
    { label: "the latest of two alike, once", rows: [buy, sip, sipAgain, row("2023-07-09", "reversal", -47.619, -5_000)], kept: [buy, sip] },
    { label: "two reversals of two alike", rows: [sip, sipAgain, row("2023-07-09", "reversal", -47.619, -5_000), row("2023-07-10", "reversal", -47.619, -5_000)], kept: [] },
    { label: "not a row of another folio", rows: [buy, row("2023-06-05", "sip", 47.619, 5_000, "F2"), row("2023-06-09", "reversal", -47.619, -5_000)] },
    { label: "not a later row", rows: [buy, row("2023-06-01", "reversal", -47.619, -5_000), sip] },
    { label: "not a row of other figures", rows: [buy, sip, row("2023-06-09", "reversal", -47.619, -4_000)] },
  ])("$label", ({ rows, kept }) => {
    expect(withoutReversedRows(rows)).toEqual(kept ?? rows);
  });
});

describe("FIFO lots with reversals", () => {
  test("a purchase and its reversal leave the lots and gains as before the pair", () => {
    const before = fifoLots([buy, redemption]);
    const after = fifoLots([buy, sip, row("2023-06-09", "reversal", -47.619, -5_000), redemption]);
    expect(after).toEqual(before);
    expect(after.sales.map((sale) => sale.proceeds - sale.cost)).toEqual([800]);
  });

  test("a reversal whose row is not in the ledger takes units back from the newest lot at their cost, with no sale", () => {
    const { open, sales } = fifoLots([buy, sip, row("2023-06-09", "reversal", -20, -2_500)]);
    expect(sales).toEqual([]);
    expect(open.map((lot) => [lot.date, Number(lot.units.toFixed(3)), Number(lot.cost.toFixed(2))])).toEqual([
      ["2023-04-05", 100, 10_000],
      ["2023-06-05", 27.619, 2_900],
    ]);
  });
});
