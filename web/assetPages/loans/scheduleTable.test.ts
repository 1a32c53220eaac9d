import { describe, expect, test } from "vitest";
import type { ScheduleRow, ScheduleRowKind } from "../../finance";
import { yearSums } from "./scheduleTable";

const row = (kind: ScheduleRowKind, emi: number, interest: number, principal: number, balance: number, drawn?: number): ScheduleRow => ({
  n: kind === "emi" ? 1 : 0,
  date: "2025-06-05",
  kind,
  emi,
  interest,
  principal,
  balance,
  rate: 0.09,
  drawn,
});

describe("a year of the EMI schedule", () => {
  test.each([
    { case: "only a payout: no payment", rows: [row("payout", 0, 0, 0, 500_000, 500_000)], sums: { payments: 0, paid: 0, interest: 0, principal: 0, balance: 500_000 } },
    {
      case: "a payout and interest added to the loan: still no payment",
      rows: [row("payout", 0, 0, 0, 500_000, 500_000), row("added", 0, 30_000, 0, 530_000)],
      sums: { payments: 0, paid: 0, interest: 0, principal: 0, balance: 530_000 },
    },
    {
      case: "pre-EMI interest paid, an EMI and a prepayment: three payments",
      rows: [row("interest", 3_000, 3_000, 0, 400_000), row("emi", 10_000, 3_000, 7_000, 393_000), row("prepayment", 50_000, 0, 50_000, 343_000)],
      sums: { payments: 3, paid: 63_000, interest: 6_000, principal: 57_000, balance: 343_000 },
    },
    {
      case: "a payout among EMIs counts only the EMIs",
      rows: [row("emi", 10_000, 3_000, 7_000, 393_000), row("payout", 0, 0, 0, 593_000, 200_000)],
      sums: { payments: 1, paid: 10_000, interest: 3_000, principal: 7_000, balance: 593_000 },
    },
  ])("$case", ({ rows, sums }) => {
    expect(yearSums(rows)).toEqual(sums);
  });
});
