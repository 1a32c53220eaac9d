import { describe, expect, it } from "vitest";
import { correctFdTerm, fdSummary, fdValueAfterTds, tdsPolicy } from "../../finance";
import { addedBadge, heldLine, redeemAmountCheck, redeemDateRefusal, redeemDefaults, redeemedData, termEdit, termEditForm, termEditChecks, termsSub } from "./depositTerms";

const first = { principal: 100_000, rate: 7, start: "2024-06-01", maturity: "2025-06-01", compounding: "quarterly", payout: "cumulative" };
const renewed = { ...first, principal: 110_000, rate: 7.25, start: "2025-06-01", maturity: "2027-06-01", tds_from: "savings", history: [{ ...first, maturity_value: 107_186, tds: 0, renewed_on: "2025-06-01" }] };

describe("heldLine", () => {
  it("counts the terms and years", () => {
    expect(heldLine(fdSummary(renewed, "2026-06-01"))).toBe("Held 2.0 years over 2 terms");
  });

  it("adds interest paid out and TDS, the current term estimated", () => {
    const payout = { ...first, payout: "payout", payout_freq: "quarterly", account_kind: "nro", maturity: "2027-06-01" };
    expect(heldLine(fdSummary(payout, "2026-06-01"))).toMatch(/^Held 2\.0 years over 1 term · interest paid out ₹[\d,]+ · TDS ₹[\d,]+ \(current term estimated\)$/);
    const compounding = { ...first, account_kind: "nro", maturity: "2027-06-01" };
    expect(heldLine(fdSummary(compounding, "2026-06-01"))).toMatch(/TDS ₹[\d,]+ \(current term estimated\)$/);
  });
});

describe("termsSub", () => {
  it.each([
    [1, "INR", undefined],
    [2, "INR", "Each renewal starts a new term"],
    [1, "USD", "Amounts in USD"],
    [3, "USD", "Each renewal starts a new term · Amounts in USD"],
    [1, null, undefined],
  ])("%d terms in %s", (count, currency, expected) => {
    expect(termsSub(count, currency)).toBe(expected);
  });
});

describe("addedBadge", () => {
  it.each([
    [2_814, "+₹2,814"],
    [-50_000, "−₹50,000"],
    [0.4, null],
  ])("%d", (added, expected) => {
    expect(addedBadge(added)).toBe(expected);
  });
});

describe("termEditForm", () => {
  it("reads the stored term back, received being what it paid less TDS, and round-trips through the correction", () => {
    const summary = fdSummary(renewed, "2026-06-01");
    const { form } = termEditForm(renewed, summary, 0);
    expect(form).toEqual({ principal: "100000", rate: "7", start: "2024-06-01", maturity: "2025-06-01", renewed_on: "2025-06-01", received: "107186", tds: "0" });
    const corrected = correctFdTerm(renewed, 0, termEdit({ ...form, rate: "7.1" }));
    expect(typeof corrected).toBe("object");
    expect((corrected as typeof renewed).history[0]).toMatchObject({ rate: 7.1, maturity_value: 107_186 });
  });
});

describe("a term a deposit list renewed", () => {
  // As the import leaves it: the renewed term keeps the maturity amount the list gave, no TDS recorded.
  const imported = {
    ...first,
    principal: 107_186,
    start: "2025-06-01",
    maturity: "2026-06-01",
    history: [{ ...first, payout_freq: null, maturity_value: 107_186, renewed_on: "2025-06-01" }],
  };
  it("opens its correction with what it paid, so an untouched form is accepted", () => {
    const { form } = termEditForm(imported, fdSummary(imported, "2026-01-01"), 0);
    expect(form.received).toBe("107186");
    expect(termEditChecks.received(form.received)).toBeNull();
    // Without the amount the correction refuses with "Enter what the term paid out".
    expect(correctFdTerm(imported, 0, termEdit(form))).toMatchObject({ history: [{ maturity_value: 107_186 }] });
  });
});

describe("redeem", () => {
  it.each([
    { case: "a date in the current term", date: "2026-01-01", refusal: null },
    { case: "the day the current term began", date: "2025-06-01", refusal: null },
    { case: "a date in the term a renewal meanwhile replaced", date: "2024-10-01", refusal: "Can't be before the FD started" },
  ])("against the deposit as stored: $case", ({ date, refusal }) => {
    expect(redeemDateRefusal(renewed, date, "FD")).toBe(refusal);
  });

  it("defaults to the maturity once it has passed, else today, at the value after TDS", () => {
    const nro = { ...first, account_kind: "nro" };
    expect(redeemDefaults(nro, "2025-07-15")).toEqual({ date: "2025-06-01", amount: String(Math.round(fdValueAfterTds(nro, "2025-06-01", tdsPolicy(nro)).value)) });
    expect(redeemDefaults(nro, "2025-01-15").date).toBe("2025-01-15");
  });

  it.each([
    ["0", "Enter the amount"],
    ["-5", "Enter the amount"],
    ["abc", "Enter an amount, like 25,000 or 1.5L"],
    ["10001 cr", "Enter at most ₹10,000 crore"],
    ["1.05L", null],
  ])("the amount received %j is refused with %s", (amount, expected) => {
    expect(redeemAmountCheck(amount)).toBe(expected);
  });

  it("closes the deposit at the amount read from the accepted text and keeps its terms", () => {
    expect(redeemedData({ ...first, history: [] }, "2025-01-01", "1,05,000")).toEqual({ ...first, history: [], closed: { date: "2025-01-01", amount: 105_000 } });
  });
});
