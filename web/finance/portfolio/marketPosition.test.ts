// One holding's figures for the rows the engine treats specially, each worked
// out by hand: what FIFO keeps, what the sales realise, the flows of the
// return and the return itself.
import { describe, expect, test } from "vitest";
import type { Transaction } from "../../data";
import { marketPosition } from "./marketPosition";
import { instrument, price, txn } from "./testing/portfolioData";

const asOf = "2025-01-01";
const fund = instrument(1);
const on = (date: string, units: number, unitPrice: number | null, fields: Partial<Transaction> & { amount?: number } = {}) =>
  txn(1, 1, date, units, unitPrice, fields);

type Case = {
  label: string;
  txns: Transaction[];
  /** The price on `asOf`. */
  close: number;
  units: number;
  invested: number;
  realized: number;
  proceeds: number;
  /** The return's flows, investor's sign, without the value held at the end. */
  flows: [string, number][];
  /** "root" where no closed form gives it: the rate must then zero the flows' present value. */
  xirr: number | "root";
};

// 2024 is a leap year: 2024-01-01 → 2025-01-01 is 366 days, 2023-01-01 → 2025-01-01 731.
const cases: Case[] = [
  {
    label: "a bounced instalment and its reversal count for nothing",
    txns: [
      on("2024-01-01", 10, 100),
      on("2024-02-01", 10, 100, { type: "sip" }),
      on("2024-02-05", -10, 100, { type: "reversal", amount: -1000 }),
    ],
    close: 150,
    units: 10,
    invested: 1000,
    realized: 0,
    proceeds: 0,
    flows: [["2024-01-01", -1000]],
    xirr: 1.5 ** (365 / 366) - 1,
  },
  {
    label: "a purchase and a sale on one day, taken in the order recorded",
    txns: [on("2024-01-01", 10, 100), on("2024-01-01", -4, 120)],
    close: 120,
    units: 6,
    invested: 600,
    realized: 80,
    proceeds: 480,
    flows: [
      ["2024-01-01", -1000],
      ["2024-01-01", 480],
    ],
    // 1000 put in, 480 back at once and 720 a leap year later: (1000 − 480)·(1 + r)^(366/365) = 720.
    xirr: (720 / 520) ** (365 / 366) - 1,
  },
  {
    label: "a sale of everything closes the holding with its whole gain",
    txns: [on("2023-01-01", 10, 100), on("2025-01-01", -10, 121)],
    close: 121,
    units: 0,
    invested: 0,
    realized: 210,
    proceeds: 1210,
    flows: [
      ["2023-01-01", -1000],
      ["2025-01-01", 1210],
    ],
    xirr: 1.21 ** (365 / 731) - 1,
  },
  {
    label: "units passed on to a nominee without a cost count at their worth the day they came, and their sale gains nothing",
    txns: [on("2024-01-01", 20, 50, { type: "transmission_in", amount: 0 }), on("2024-07-01", -5, 80)],
    close: 60,
    units: 15,
    invested: 750,
    realized: 0,
    proceeds: 400,
    flows: [
      ["2024-01-01", -1000],
      ["2024-07-01", 400],
    ],
    xirr: "root",
  },
  {
    label: "units carried into a merger with their cost keep it, dated the day they came",
    txns: [on("2024-01-01", 5, 100, { type: "merger_in", amount: 500, acquired: "2020-01-01" })],
    close: 120,
    units: 5,
    invested: 500,
    realized: 0,
    proceeds: 0,
    flows: [["2024-01-01", -500]],
    xirr: 1.2 ** (365 / 366) - 1,
  },
  {
    label: "units passed on take their cost with them: no sale, no gain, the cost back out of the return",
    txns: [on("2023-01-01", 10, 100), on("2025-01-01", -10, null, { type: "transmission_out", amount: 0 })],
    close: 150,
    units: 0,
    invested: 0,
    realized: 0,
    proceeds: 0,
    flows: [
      ["2023-01-01", -1000],
      ["2025-01-01", 1000],
    ],
    xirr: 0,
  },
  {
    label: "units merged away leave the same way",
    txns: [on("2023-01-01", 10, 100), on("2025-01-01", -4, null, { type: "merger_out", amount: 0 })],
    close: 150,
    units: 6,
    invested: 600,
    realized: 0,
    proceeds: 0,
    flows: [
      ["2023-01-01", -1000],
      ["2025-01-01", 400],
    ],
    // 400 of the cost leaves at the end beside 6 × 150 = 900 held: 1000 → 1300 over 731 days.
    xirr: 1.3 ** (365 / 731) - 1,
  },
  {
    label: "bonus units and a split cost nothing and bring no flow",
    txns: [
      on("2024-01-01", 10, 100),
      on("2024-03-01", 10, 0, { type: "bonus" }),
      on("2024-06-01", 20, null, { type: "split" }),
    ],
    close: 30,
    units: 40,
    invested: 1000,
    realized: 0,
    proceeds: 0,
    flows: [["2024-01-01", -1000]],
    xirr: 1.2 ** (365 / 366) - 1,
  },
  {
    label: "bonus units sold first in first out at the cost of the lot they make",
    txns: [on("2024-01-01", 10, 100), on("2024-03-01", 10, 0, { type: "bonus" }), on("2024-06-01", -15, 60)],
    close: 60,
    units: 5,
    invested: 0,
    // The first lot, 10 for 1000, sells for 600 (a loss of 400); 5 bonus units for 300 at no cost.
    realized: -100,
    proceeds: 900,
    flows: [
      ["2024-01-01", -1000],
      ["2024-06-01", 900],
    ],
    xirr: "root",
  },
];

describe("marketPosition", () => {
  test.each(cases)("$label", ({ txns, close, units, invested, realized, proceeds, flows, xirr }) => {
    const { position } = marketPosition({
      instrument: fund,
      memberId: 1,
      txns,
      prices: [price(1, asOf, close)],
      latestRate: 1,
      rateAt: () => 1,
      dismissedDemergers: new Set(),
      asOf,
    });
    expect(position.units).toBeCloseTo(units, 9);
    expect(position.closed).toBe(units === 0);
    expect(position.invested).toBeCloseTo(invested, 9);
    expect(position.value).toBeCloseTo(units * close, 9);
    expect(position.realized).toBeCloseTo(realized, 9);
    expect(position.proceeds).toBeCloseTo(proceeds, 9);
    expect(position.flows.map((flow) => [flow.date, flow.amount])).toEqual(flows);
    if (xirr === "root") {
      const start = new Date(`${flows[0][0]}T00:00`).getTime();
      const years = (date: string) => (new Date(`${date}T00:00`).getTime() - start) / 86_400_000 / 365;
      const r = position.xirr!;
      const presentValue = [...flows, [asOf, units * close] as const].reduce((sum, [date, amount]) => sum + amount / (1 + r) ** years(date), 0);
      expect(presentValue).toBeCloseTo(0, 6);
    } else {
      expect(position.xirr).toBeCloseTo(xirr, 9);
    }
  });
});
