import { describe, expect, test } from "vitest";
import type { CasTransaction } from "../reading";
import { openingAgainstLedger } from "./casOpening";

const opening: CasTransaction = {
  date: "2024-03-01",
  description: "Opening balance (from statement)",
  type: "opening",
  amount: 5000,
  units: 10,
  price: 500,
  balance: 10,
};

describe("openingAgainstLedger", () => {
  test.each([
    { held: 0, units: 10, amount: 5000 },
    { held: -3, units: 10, amount: 5000 },
    { held: 4, units: 6, amount: 3000 },
    { held: 9.9999995, units: null, amount: null },
    { held: 10, units: null, amount: null },
    { held: 12, units: null, amount: null },
  ])("ledger holding $held units", ({ held, units, amount }) => {
    const row = openingAgainstLedger(opening, held);
    if (units == null) expect(row).toBeNull();
    else expect(row).toMatchObject({ units, balance: units, amount, price: 500, date: opening.date, description: opening.description });
  });
});
