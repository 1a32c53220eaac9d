import { describe, expect, test } from "vitest";
import { HOLDING_DESCRIPTION, OPENING_DESCRIPTION } from "../reading";
import { type HoldingRow, type Settling, settleStatedHoldings } from "./statedHoldings";

let nextId = 1;
// A plain row, a depository holding ("held") or a registrars' opening
// ("opened"), with the figure it was written with (undefined: a row written
// before figures were kept).
const row = (date: string, units: number, fields: Partial<HoldingRow> = {}): HoldingRow => ({
  id: nextId++,
  date,
  type: "buy",
  units,
  price: 10,
  note: null,
  source: "manual",
  folio: null,
  statement_units: null,
  ...fields,
});
const held = (date: string, units: number, stated: number | null = units) =>
  row(date, units, { type: "opening", note: HOLDING_DESCRIPTION, source: "cas", statement_units: stated });
const opened = (date: string, units: number, stated: number | null = units) =>
  row(date, units, { type: "opening", note: OPENING_DESCRIPTION, source: "cas", statement_units: stated });

const settle = (settling: Partial<Settling>) =>
  settleStatedHoldings({ rows: [], added: [], stated: [], statementDates: [], ...settling }).map(({ row: written, date, units, stated, figure }) => ({
    id: written?.id ?? null,
    date,
    units,
    stated,
    fromStatement: figure !== null,
  }));

describe("a statement's own figure", () => {
  test.each([
    { label: "a first snapshot brings the whole holding", rows: [], units: 10 },
    { label: "units bought by hand before it count", rows: [row("2024-02-10", 4)], units: 6 },
    { label: "a holding that fell is sold down to it", rows: [row("2024-02-10", 12)], units: -2 },
    { label: "rows of the same day come before the day's snapshot", rows: [row("2024-02-29", 10)], units: 0 },
    { label: "rows after its day do not count", rows: [row("2024-03-01", 10)], units: 10 },
  ])("$label", ({ rows, units }) => {
    expect(settle({ rows, stated: [{ kind: "holding", date: "2024-02-29", units: 10, folio: null }] })).toEqual([
      { id: null, date: "2024-02-29", units, stated: 10, fromStatement: true },
    ]);
  });

  test("an opening comes before its day's rows: a purchase on the first day is not held before it", () => {
    const rows = [held("2024-02-29", 10), row("2024-03-01", 2)];
    expect(settle({ rows, stated: [{ kind: "opening", date: "2024-03-01", units: 12, folio: null }] })).toEqual([
      { id: null, date: "2024-03-01", units: 2, stated: 12, fromStatement: true },
    ]);
  });

  test("the same statement again changes nothing", () => {
    const rows = [row("2024-01-05", 4), held("2024-02-29", 6, 10)];
    expect(settle({ rows, stated: [{ kind: "holding", date: "2024-02-29", units: 10, folio: null }] })).toEqual([]);
  });

  test("a row written before figures were kept takes what its import left as its figure", () => {
    const legacy = held("2024-02-29", 10, null);
    expect(settle({ rows: [legacy] })).toEqual([{ id: legacy.id, date: "2024-02-29", units: 10, stated: 10, fromStatement: false }]);
    expect(settle({ rows: [legacy], stated: [{ kind: "holding", date: "2024-02-29", units: 10, folio: null }] })).toEqual([
      { id: legacy.id, date: "2024-02-29", units: 10, stated: 10, fromStatement: true },
    ]);
  });
});

describe("statements in any order", () => {
  test("an earlier month imported later takes its units from the later month's row", () => {
    const february = held("2024-02-29", 12);
    expect(settle({ rows: [february], stated: [{ kind: "holding", date: "2024-01-31", units: 10, folio: null }] })).toEqual([
      { id: null, date: "2024-01-31", units: 10, stated: 10, fromStatement: true },
      { id: february.id, date: "2024-02-29", units: 2, stated: 12, fromStatement: false },
    ]);
  });

  test("a month that kept the holding unchanged still holds its figure when a month between arrives", () => {
    // October 20, December 20 (a row of no units), then November 10.
    const october = held("2024-10-31", 20);
    const december = held("2024-12-31", 0, 20);
    expect(settle({ rows: [october, december], stated: [{ kind: "holding", date: "2024-11-30", units: 10, folio: null }] })).toEqual([
      { id: null, date: "2024-11-30", units: -10, stated: 10, fromStatement: true },
      { id: december.id, date: "2024-12-31", units: 10, stated: 20, fromStatement: false },
    ]);
  });

  test("a registrars' statement's purchases already stated by a snapshot do not count twice", () => {
    const snapshot = held("2024-03-31", 300);
    const added = [
      { date: "2023-06-05", units: 100, folio: null },
      { date: "2023-11-05", units: 200, folio: null },
    ];
    expect(settle({ rows: [snapshot], added })).toEqual([{ id: snapshot.id, date: "2024-03-31", units: 0, stated: 300, fromStatement: false }]);
  });

  test("a registrars' opening after a snapshot adds only what the snapshot did not hold", () => {
    const rows = [held("2024-02-29", 10), opened("2024-03-01", 2, 12)];
    expect(settle({ rows, stated: [{ kind: "holding", date: "2024-01-31", units: 8, folio: null }] })).toEqual([
      { id: null, date: "2024-01-31", units: 8, stated: 8, fromStatement: true },
      { id: rows[0].id, date: "2024-02-29", units: 2, stated: 10, fromStatement: false },
    ]);
  });
});

describe("a security a later statement no longer lists", () => {
  const dates = ["2024-10-31", "2024-11-30", "2024-12-31"];

  test("is sold on the first statement without it and needs no row after that", () => {
    expect(settle({ rows: [held("2024-10-31", 15)], statementDates: dates })).toEqual([
      { id: null, date: "2024-11-30", units: -15, stated: 0, fromStatement: false },
    ]);
  });

  test("is left alone on statements before it was first listed", () => {
    expect(settle({ rows: [held("2024-12-31", 15)], statementDates: dates })).toEqual([]);
  });

  test("comes back to a later statement's figure when an earlier month lists it again", () => {
    const sold = held("2024-11-30", -15, 0);
    const rows = [held("2024-10-31", 15), sold];
    expect(settle({ rows, statementDates: dates, stated: [{ kind: "holding", date: "2024-11-30", units: 15, folio: null }] })).toEqual([
      { id: sold.id, date: "2024-11-30", units: 0, stated: 15, fromStatement: true },
      { id: null, date: "2024-12-31", units: -15, stated: 0, fromStatement: false },
    ]);
  });

  test("a date the holding was left out of is not a date it was sold on", () => {
    expect(settle({ rows: [held("2024-10-31", 15)], statementDates: ["2024-10-31", "2024-12-31"] })).toEqual([
      { id: null, date: "2024-12-31", units: -15, stated: 0, fromStatement: false },
    ]);
  });
});

describe("a fund held in two folios", () => {
  const inFolio = (folio: string) => (date: string, units: number, fields: Partial<HoldingRow> = {}) => row(date, units, { folio, source: "cas", ...fields });
  const [a, b] = [inFolio("111"), inFolio("222")];
  const openedIn = (folio: string, date: string, units: number) => row(date, units, { type: "opening", note: OPENING_DESCRIPTION, source: "cas", folio, statement_units: units });

  test.each([
    { label: "a statement of one folio leaves the other as it was", rows: [a("2023-05-05", 216), b("2023-06-05", 200)], units: 0 },
    { label: "its opening takes in what that folio alone held", rows: [a("2023-05-05", 216), b("2023-06-05", 150)], units: 50 },
    { label: "rows written without a folio are that folio's", rows: [a("2023-05-05", 216), row("2023-06-05", 150)], units: 50 },
    { label: "an opening stated before in the other folio is not this one's", rows: [openedIn("111", "2023-04-01", 216)], units: 200 },
  ])("$label", ({ rows, units }) => {
    expect(settle({ rows, stated: [{ kind: "opening", date: "2023-10-01", units: 200, folio: "222" }] })).toEqual([
      { id: null, date: "2023-10-01", units, stated: 200, fromStatement: true },
    ]);
  });

  test("a depository statement speaks for every folio of the holding", () => {
    const rows = [a("2023-05-05", 216), b("2023-06-05", 200)];
    expect(settle({ rows, statementDates: ["2023-10-31"], stated: [{ kind: "holding", date: "2023-10-31", units: 400, folio: "111" }] })).toEqual([
      { id: null, date: "2023-10-31", units: -16, stated: 400, fromStatement: true },
    ]);
  });
});
