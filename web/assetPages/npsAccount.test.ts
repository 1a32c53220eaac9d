import { describe, expect, it } from "vitest";
import { mergeNpsStatement, npsGain, type NpsStatement } from "../finance";
import { contributionYears, npsKpis, npsRate, schemeLines, statementRows } from "./npsAccount";
import { holding } from "./holdingFixture";

describe("npsRate", () => {
  it.each([
    [{ rate: 11 }, 0.09, 0.11],
    [{ rate: "" }, 0.09, 0.09],
    [{}, null, 0.1],
  ])("%o with the setting %s", (data, setting, expected) => {
    expect(npsRate(data, setting)).toBeCloseTo(expected, 10);
  });
});

describe("npsKpis", () => {
  it("takes the statement's return and shows a withdrawal", () => {
    const m = holding("nps", { balance: 500000, as_of: "2026-03-31", contributed: 400000, withdrawn: 20000, statement_xirr: 0.104 }, {}, { value: 500000, estimated: false });
    const [value, contributed, gain, ret] = npsKpis(m, 0.1, 0.09);
    expect(value.sub).toBe("as of 31 Mar 2026");
    expect(contributed.sub).toBe("₹20,000 withdrawn");
    expect(gain).toMatchObject({ value: "₹1,20,000", sub: "+30.0% on what went in", tone: "gain" });
    expect(ret).toEqual({ label: "Return", value: "10.4%", sub: "XIRR from Protean, to 31 Mar 2026" });
  });

  it("says an estimated value grows at the assumed rate, and falls back to the estimated return", () => {
    const m = holding("nps", { balance: 100000, as_of: "2025-03-31", contributed: 90000 }, {}, { value: 112000, estimated: true });
    const [value, , , ret] = npsKpis(m, 0.1, 0.08);
    expect(value.sub).toBe("₹1,00,000 on 31 Mar 2025, then 10% a year assumed");
    expect(ret.sub).toBe("XIRR, estimated from the balances recorded");
    expect(npsKpis(holding("nps", {}), 0.1, null)[3]).toEqual({ label: "Return", value: "—", sub: "import a statement to see it" });
  });
});

describe("statementRows", () => {
  it("lists points newest first with what was put in and what grew since the one before", () => {
    const rows = statementRows({
      points: [
        { date: "2025-03-31", value: 120, contributed: 100 },
        { date: "2024-03-31", value: 50, contributed: 50 },
      ],
    });
    expect(rows).toEqual([
      { date: "2025-03-31", value: 120, contributed: 100, gain: 20, putIn: 50, grew: 20 },
      { date: "2024-03-31", value: 50, contributed: 50, gain: 0, putIn: null, grew: null },
    ]);
  });

  it("counts a partial withdrawal in the gain, as the import preview does", () => {
    const statement = {
      contributions: [],
      withdrawals: [],
      period: { from: "2025-04-01", to: "2026-03-31" },
      value: 4_78_597,
      totalContribution: 4_75_000,
      totalWithdrawal: 25_000,
      charges: null,
      xirr: null,
      schemes: [],
      navDate: "2026-03-31",
      pran: "110012345678",
      tier: "I",
    } satisfies NpsStatement;
    const before = { points: [{ date: "2025-03-31", value: 4_00_000, contributed: 3_80_000, withdrawn: 0 }] };
    const [latest, older] = statementRows(mergeNpsStatement(before, statement).data);
    expect(npsGain(statement.value, statement.totalContribution, statement.totalWithdrawal)).toBe(28_597);
    expect(latest).toMatchObject({ gain: 28_597, putIn: 95_000, grew: 78_597 - 95_000 + 25_000 });
    expect(older.gain).toBe(20_000);
  });

  it("a latest point stored without its withdrawal takes the account's", () => {
    const data = { as_of: "2026-03-31", withdrawn: 25_000, points: [{ date: "2026-03-31", value: 4_78_597, contributed: 4_75_000 }] };
    expect(statementRows(data)[0].gain).toBe(28_597);
  });
});

describe("contributionYears", () => {
  it("takes years from contributions and statement periods, newest first, and marks a year not wholly imported", () => {
    const years = contributionYears(
      {
        contributions: [
          { ref: "a", date: "2024-05-10", particulars: "By voluntary", employee: 5000, employer: 0, total: 5000 },
          { ref: "b", date: "2025-04-10", particulars: "By employer", employee: 1000, employer: 2000, total: 3000 },
        ],
        periods: [{ from: "2024-04-01", to: "2025-03-31" }, { from: "2023-04-01", to: "2023-09-30" }],
      },
      "2026-06-01",
    );
    expect(years.map((y) => [y.label, y.partial, y.own, y.employer, y.items.length])).toEqual([
      ["FY 2025-26", true, 1000, 2000, 1],
      ["FY 2024-25", false, 5000, 0, 1],
      ["FY 2023-24", true, 0, 0, 0],
    ]);
  });
});

describe("schemeLines", () => {
  it("keeps each class's place in E, C, G, A order when C is not held", () => {
    const lines = schemeLines(
      { schemes: [{ assetClass: "G", pfm: "SBI", units: 1, nav: 2, value: 40 }, { assetClass: "E", pfm: "HDFC", units: 3, nav: 4, value: 60 }] },
      { E: 0.6, C: 0, G: 0.4, A: 0 },
    );
    expect(lines.map((line) => [line.letter, line.place, line.share])).toEqual([
      ["E", 0, 0.6],
      ["G", 2, 0.4],
    ]);
  });
});
