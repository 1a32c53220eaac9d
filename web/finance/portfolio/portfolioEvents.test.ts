import { describe, expect, test } from "vitest";
import { addDays } from "../../format";
import { document, asset, member, portfolioData } from "./testing/portfolioData";
import { computePortfolio } from "./computePortfolio";

const asOf = "2025-06-15";
const inDays = (n: number) => addDays(asOf, n);
const members = [member(1, { name: "Asha" }), member(2, { name: "Ravi" })];
const eventsOf = (parts: Parameters<typeof portfolioData>[0], memberId: number | null = null) =>
  computePortfolio(portfolioData({ members, ...parts }), memberId, asOf).events;

describe("maturities", () => {
  const fdMaturing = (days: number) =>
    asset(
      "fd",
      { principal: 100_000, rate: 7, start: "2024-06-15", maturity: inDays(days), compounding: "quarterly" },
      { name: "1234 5678 9012", institution: "HDFC Bank", member_id: 1 },
    );

  test.each([
    { days: 90, listed: true },
    { days: 91, listed: false },
    { days: 0, listed: true },
    { days: -1, listed: false },
  ])("an FD maturing in $days days is listed: $listed", ({ days, listed }) => {
    const events = eventsOf({ assets: [fdMaturing(days)] }).filter((event) => event.kind === "maturity");
    expect(events.length).toBe(listed ? 1 : 0);
  });

  test("a maturity is titled by the account and valued on its date", () => {
    const fd = fdMaturing(30);
    const p = computePortfolio(portfolioData({ members, assets: [fd] }), null, asOf);
    const [event] = p.events;
    expect(event).toMatchObject({
      date: inDays(30),
      title: "HDFC Bank FD ··9012 matures",
      detail: "Asha · FD",
      kind: "maturity",
      to: `/fixed/${fd.id}`,
    });
    expect(event.amount!).toBeGreaterThan(p.manual[0].value);
  });

  test("a loan that ends carries no amount", () => {
    const loan = asset("loan", { outstanding: 5000, principal: 100_000 }, { name: "Car loan", maturity_date: inDays(10) });
    expect(eventsOf({ assets: [loan] })).toEqual([
      { date: inDays(10), title: "Car loan ends", detail: "Family · Loan", amount: null, kind: "maturity", to: `/loans/${loan.id}` },
    ]);
  });
});

describe("dues", () => {
  test("a premium due within the horizon, with the insurer", () => {
    const policy = asset(
      "term",
      { sum_assured: 10_000_000, premium: 12_000, frequency: "yearly", next_due: inDays(20) },
      { name: "Term plan", institution: "HDFC Life", member_id: 2 },
    );
    expect(eventsOf({ assets: [policy] })).toEqual([
      {
        date: inDays(20),
        title: "Premium due: Term plan",
        detail: "Ravi · HDFC Life",
        amount: 12_000,
        kind: "premium",
        to: `/insurance/${policy.id}`,
      },
    ]);
  });

  test("a premium due after the horizon is not listed", () => {
    const policy = asset("term", { premium: 12_000, frequency: "yearly", next_due: inDays(120) });
    expect(eventsOf({ assets: [policy] })).toEqual([]);
  });
});

describe("documents", () => {
  test.each([
    { name: "expired last year", expiry: inDays(-400), title: "Passport expired" },
    { name: "expiring in 30 days", expiry: inDays(30), title: "Passport expires" },
    { name: "expiring on the horizon", expiry: inDays(90), title: "Passport expires" },
  ])("a document $name is listed", ({ expiry, title }) => {
    expect(eventsOf({ documents: [document("Passport", { expiry_date: expiry, member_id: 1 })] })).toEqual([
      { date: expiry, title, detail: "Asha · in vault", amount: null, kind: "expiry", to: "/vault" },
    ]);
  });

  test("after the horizon, or without a date, a document is not listed", () => {
    expect(eventsOf({ documents: [document("Passport", { expiry_date: inDays(91) }), document("Will")] })).toEqual([]);
  });

  test("under a member filter only that member's documents count; the family's do not", () => {
    const docs = [
      document("Family deed", { expiry_date: inDays(5) }),
      document("Asha's licence", { expiry_date: inDays(6), member_id: 1 }),
      document("Ravi's licence", { expiry_date: inDays(7), member_id: 2 }),
    ];
    expect(eventsOf({ documents: docs }, 1).map((event) => event.title)).toEqual(["Asha's licence expires"]);
    expect(eventsOf({ documents: docs }).map((event) => event.detail)).toEqual([
      "Family · in vault",
      "Asha · in vault",
      "Ravi · in vault",
    ]);
  });
});

test("events run by date; those of one date keep the order they were added in", () => {
  const policy = asset("term", { premium: 100, frequency: "yearly", next_due: inDays(10) }, { name: "Policy" });
  const events = eventsOf({
    assets: [policy],
    documents: [document("Later", { expiry_date: inDays(40) }), document("Same day", { expiry_date: inDays(10) }), document("Sooner", { expiry_date: inDays(2) })],
  });
  expect(events.map((event) => event.title)).toEqual(["Sooner expires", "Premium due: Policy", "Same day expires", "Later expires"]);
});
