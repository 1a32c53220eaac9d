import { expect, test } from "vitest";
import { detectSipPattern } from "./sipPattern";

const buy = (date: string, amount = 5000, type = "buy") => ({ date, amount, units: 10, type });

test.each([
  {
    why: "the run April to June wins over January and February",
    rows: [buy("2024-01-10"), buy("2024-02-10"), buy("2024-04-12"), buy("2024-05-10"), buy("2024-06-11")],
    pattern: { amount: 5000, day: 11, since: "2024-04-12" },
  },
  {
    why: "of two runs of equal length the later wins",
    rows: [buy("2023-01-03"), buy("2023-02-03"), buy("2023-03-03"), buy("2023-06-09"), buy("2023-07-09"), buy("2023-08-09")],
    pattern: { amount: 5000, day: 9, since: "2023-06-09" },
  },
  {
    why: "the middle of the last three amounts and days, rounded, the day at most 28",
    rows: [buy("2024-01-31", 4000.4), buy("2024-02-29", 5000.6), buy("2024-03-30", 6000), buy("2024-03-31", 4500)],
    pattern: { amount: 5001, day: 28, since: "2024-01-31" },
  },
  {
    why: "a run across a year end",
    rows: [buy("2023-11-30", 100, "sip"), buy("2023-12-30", 100, "sip"), buy("2024-01-31", 100, "sip")],
    pattern: { amount: 100, day: 28, since: "2023-11-30" },
  },
  {
    why: "only purchases in or before the run's last month count",
    rows: [buy("2024-01-05", 100), buy("2024-02-05", 200), buy("2024-03-05", 300), buy("2024-05-20", 9000)],
    pattern: { amount: 200, day: 5, since: "2024-01-05" },
  },
  { why: "fewer than three purchases", rows: [buy("2024-01-05"), buy("2024-02-05")], pattern: null },
  { why: "three purchases in two months", rows: [buy("2024-01-05"), buy("2024-01-20"), buy("2024-02-05")], pattern: null },
  { why: "no three consecutive months", rows: [buy("2024-01-05"), buy("2024-02-05"), buy("2024-04-05"), buy("2024-05-05")], pattern: null },
  {
    why: "switches and sales are not purchases",
    rows: [buy("2024-01-05"), buy("2024-02-05", 5000, "switch_in"), buy("2024-03-05"), { date: "2024-02-10", amount: -100, units: -1, type: "sell" }],
    pattern: null,
  },
])("$why", ({ rows, pattern }) => {
  expect(detectSipPattern(rows)).toEqual(pattern);
});
