import { describe, expect, test } from "vitest";
import type { FdDeposit } from "../reading";
import { fdDataFromRow, fdName } from "./fdData";
import { matchFdRow } from "./fdMatch";

const deposit = (fields: Partial<FdDeposit> = {}): FdDeposit => ({
  line: 4,
  account_no: "FD-0012-3456",
  principal: 100000,
  rate: 7.1,
  start: "2024-01-10",
  maturity: "2025-01-10",
  ...fields,
});
const ledger = (data: object, is_closed = 0) => [{ id: 7, data: JSON.stringify(data), is_closed }];
const stored = { account_no: "fd00123456", principal: 100000, rate: 7.1, start: "2024-01-10", maturity: "2025-01-10" };

describe("matchFdRow", () => {
  test.each([
    { name: "no such account", assets: ledger({ ...stored, account_no: "99" }), row: deposit(), kind: "new", why: "" },
    { name: "closed", assets: ledger(stored, 1), row: deposit(), kind: "conflict", why: "This FD is closed in the ledger" },
    { name: "same term", assets: ledger(stored), row: deposit({ principal: 100000.8 }), kind: "same", why: "" },
    { name: "rate off by 0.01", assets: ledger(stored), row: deposit({ rate: 7.11 }), kind: "update", why: "Same deposit, different details" },
    { name: "opens on the old maturity", assets: ledger(stored), row: deposit({ start: "2025-01-10", maturity: "2026-01-10" }), kind: "renewal", why: "" },
    {
      name: "an earlier recorded term",
      assets: ledger({ ...stored, history: [{ start: "2023-01-10" }] }),
      row: deposit({ start: "2023-01-10" }),
      kind: "same",
      why: "An earlier term, already recorded",
    },
    { name: "an earlier unknown term", assets: ledger(stored), row: deposit({ start: "2023-01-11" }), kind: "conflict", why: "Older than the term in the ledger" },
    {
      name: "opens inside the term",
      assets: ledger(stored),
      row: deposit({ start: "2024-06-01", maturity: "2025-06-01" }),
      kind: "conflict",
      why: "Starts before the term in the ledger matures",
    },
    { name: "no account: dates and principal within a rupee", assets: ledger(stored), row: deposit({ account_no: "", principal: 99999.2 }), kind: "same", why: "" },
    { name: "no account: principal 2 rupees off", assets: ledger(stored), row: deposit({ account_no: "", principal: 99998 }), kind: "new", why: "" },
  ])("$name", ({ assets, row, kind, why }) => {
    expect(matchFdRow(assets, row)).toMatchObject({ kind, why });
  });
});

describe("fdDataFromRow", () => {
  const old = { ...stored, compounding: "monthly", payout: "payout", payout_freq: "monthly", tds: "yes" };

  test("a renewal keeps the old term in history and every other key", () => {
    const row = deposit({ start: "2025-01-10", maturity: "2026-01-10", rate: 7.4, principal: 107000 });
    expect(fdDataFromRow(old, row, "renewal")).toEqual({
      ...old,
      principal: 107000,
      rate: 7.4,
      start: "2025-01-10",
      maturity: "2026-01-10",
      history: [{ principal: 100000, rate: 7.1, start: "2024-01-10", maturity: "2025-01-10", compounding: "monthly", payout: "payout", payout_freq: "monthly", renewed_on: "2025-01-10" }],
    });
  });

  test.each([
    { name: "update with an account number", row: deposit({ rate: 7.2 }), want: { ...old, rate: 7.2, account_no: "FD-0012-3456" } },
    { name: "update without one", row: deposit({ rate: 7.2, account_no: "" }), want: { ...old, rate: 7.2 } },
  ])("$name", ({ row, want }) => {
    expect(fdDataFromRow(old, row, "update")).toEqual(want);
  });

  test.each([
    { maturity_value: 100000.5, payout: "payout" },
    { maturity_value: 107250, payout: "cumulative" },
    { maturity_value: undefined, payout: "cumulative" },
  ])("a new deposit with maturity amount $maturity_value is $payout", ({ maturity_value, payout }) => {
    expect(fdDataFromRow({}, deposit({ maturity_value }), "new")).toEqual({
      account_no: "FD-0012-3456",
      principal: 100000,
      rate: 7.1,
      start: "2024-01-10",
      maturity: "2025-01-10",
      compounding: "quarterly",
      payout,
      ...(maturity_value ? { maturity_value } : {}),
    });
  });

  test("two terms of one account in one list: the renewed term keeps the maturity amount the list gave for it", () => {
    const first = fdDataFromRow({}, deposit({ maturity_value: 107_250 }), "new");
    const renewed = fdDataFromRow(first, deposit({ start: "2025-01-10", maturity: "2026-01-10", principal: 107_250, maturity_value: 115_300 }), "renewal");
    expect(renewed.history).toEqual([
      { principal: 100000, rate: 7.1, start: "2024-01-10", maturity: "2025-01-10", compounding: "quarterly", payout: "cumulative", payout_freq: null, maturity_value: 107_250, renewed_on: "2025-01-10" },
    ]);
    expect(renewed).toMatchObject({ principal: 107_250, start: "2025-01-10", maturity_value: 115_300 });
    // Renewed by a list without maturity amounts, the new term holds none of the old one's.
    expect(fdDataFromRow(first, deposit({ start: "2025-01-10", maturity: "2026-01-10" }), "renewal")).not.toHaveProperty("maturity_value");
    expect(fdDataFromRow(first, deposit({ rate: 7.2 }), "update")).not.toHaveProperty("maturity_value");
  });
});

test.each([
  ["HDFC Bank", "5010 0012 3456", "HDFC Bank FD 3456"],
  ["", "12", "Bank FD 12"],
  ["SBI", "", "SBI FD"],
])("fdName(%s, %s)", (bank, account, name) => {
  expect(fdName(bank, account)).toBe(name);
});
