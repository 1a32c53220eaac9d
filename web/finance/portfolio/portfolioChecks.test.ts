import { describe, expect, test } from "vitest";
import type { Note } from "../../data";
import { addDays } from "../../format";
import { asset, document, instrument, member, portfolioData, price, txn } from "./testing/portfolioData";
import { computePortfolio } from "./computePortfolio";
import type { PortfolioData } from "./portfolioTypes";

const asOf = "2025-06-15";
const daysAgo = (n: number) => addDays(asOf, -n);
const checksOf = (parts: Partial<PortfolioData>, memberId: number | null = null, date = asOf) =>
  computePortfolio(portfolioData({ members: [member(1, { name: "Asha" })], ...parts }), memberId, date);
const check = (parts: Partial<PortfolioData>, id: string, memberId: number | null = null, date = asOf) =>
  checksOf(parts, memberId, date).checks.find((found) => found.id === id);
const note = (kind: string, body: string): Note => ({ id: 1, kind, title: "Letter", body, updated_at: "2025-01-01 00:00:00" });

test("an empty ledger: the seven standing checks, none about prices", () => {
  const p = checksOf({});
  expect(p.checks).toEqual([
    { id: "nominees", label: "Nominees recorded", detail: "Every policy, deposit and folio names a nominee", done: false, to: "/fixed" },
    { id: "balances", label: "Balances are current", detail: "EPF, PPF, NPS and property values are recent", done: true, to: "/fixed" },
    {
      id: "cas",
      label: "Import your mutual fund CAS",
      detail: "Download it from camsonline.com (CAMS) or mfs.kfintech.com (KFintech)",
      done: false,
      to: "/import",
    },
    { id: "cover", label: "Record your life cover", detail: "Add term or life policies so the family knows the cover", done: false, to: "/insurance" },
    { id: "emergency", label: "Write the emergency sheet", detail: "A letter on where everything is, if something happens", done: false, to: "/vault?tab=emergency" },
    { id: "docs", label: "Store key documents in the vault", detail: "Policies, property papers, IDs, wills", done: false, to: "/vault" },
    { id: "backup", label: "Back up your ledger", detail: "Encrypted backup to Google Drive or a USB drive", done: false, to: "/settings" },
  ]);
  expect(p.completeness).toBeCloseTo(1 / 7);
  expect(p.staleCount).toBe(0);
});

describe("nominees", () => {
  const fd = (name: string, nominee: string | null = null) =>
    asset("fd", { principal: 1000, rate: 7, start: "2025-01-01", maturity: "2026-01-01" }, { name, nominee });

  test.each([
    { name: "one without", assets: [fd("A"), fd("B", "Ravi")], label: "1 holding has no nominee set", detail: "A" },
    {
      name: "four without",
      assets: [fd("A"), fd("B"), fd("C", " "), fd("D")],
      label: "4 holdings have no nominee set",
      detail: "A, B, C +1 more",
    },
  ])("$name", ({ assets, label, detail }) => {
    expect(check({ assets }, "nominees")).toMatchObject({ label, detail, done: false });
  });

  test("folios without nominees are named by their fund; a liability or a type without the flag never counts", () => {
    const folios = [
      { folio: "123/45", isin: "INF1", member_id: 1, nominees: '[""]' },
      { folio: "999", isin: "INF9", member_id: 1, nominees: null },
      { folio: "777", isin: "INF1", member_id: 1, nominees: '["Ravi"]' },
    ];
    const assets = [asset("loan", { outstanding: 10 }), asset("gold", { grams: 1 })];
    const instruments = [instrument(3, { isin: "INF1", name: "Alpha Flexi Cap Fund - Direct Plan - Growth" })];
    expect(check({ folios, assets, instruments }, "nominees")).toMatchObject({
      label: "2 holdings have no nominee set",
      detail: "Alpha Flexi Cap Fund (123/45), Folio 999",
    });
  });

  test("done once everything names one and something is recorded", () => {
    expect(check({ assets: [fd("A", "Ravi")] }, "nominees")?.done).toBe(true);
    expect(check({ folios: [{ folio: "1", isin: "X", member_id: 2, nominees: '["Ravi"]' }] }, "nominees", 1)?.done).toBe(true);
  });
});

test.each([
  { age: 180, listed: false },
  { age: 181, listed: true },
])("a balance $age days old needs updating: $listed", ({ age, listed }) => {
  const ppf = asset("ppf", { balance: 1000, as_of: daysAgo(age) }, { name: "PPF" });
  expect(check({ assets: [ppf] }, "balances")).toMatchObject(
    listed ? { label: "1 balance not updated in 6 months", detail: "PPF", done: false } : { label: "Balances are current", done: true },
  );
});

test.each([
  { name: "45 days ago", lastImport: `${daysAgo(45)} 10:00:00`, label: "CAS imported recently", done: true },
  { name: "46 days ago", lastImport: `${daysAgo(46)} 10:00:00`, label: "Import a fresh CAS statement", done: false },
])("a CAS imported $name", ({ lastImport, label, done }) => {
  expect(check({ lastImport }, "cas")).toEqual({ id: "cas", label, detail: `Last import ${lastImport.slice(0, 10)}`, done, to: "/import" });
});

test("a ledger with funds but no import is asked for its CAS", () => {
  expect(check({ instruments: [instrument(1)] }, "cas")?.detail).toBe("Bring in every folio and transaction at once");
});

test("life cover is shown in lakh and crore", () => {
  const policies = [asset("term", { sum_assured: 10_000_000 }), asset("life", { sum_assured: 2_500_000, current_value: 0 })];
  expect(check({ assets: policies }, "cover")).toMatchObject({ label: "Life cover recorded", detail: "₹1.25\u00a0Cr across policies", done: true });
});

test.each([
  { body: "x".repeat(40), done: false },
  { body: `  ${"x".repeat(41)}  `, done: true },
])("an emergency letter of $body.length characters counts: $done", ({ body, done }) => {
  expect(check({ notes: [note("emergency", body)] }, "emergency")?.done).toBe(done);
  expect(check({ notes: [note("general", body)] }, "emergency")?.done).toBe(false);
});

test.each([
  { count: 1, label: "1 document in the vault", done: false },
  { count: 3, label: "3 documents in the vault", done: true },
])("$count documents, also outside the member filter", ({ count, label, done }) => {
  const documents = Array.from({ length: count }, (_, i) => document(`Doc ${i}`, { member_id: 2 }));
  expect(check({ documents }, "docs", 1)).toEqual({ id: "docs", label, detail: "Encrypted on this device", done, to: "/vault" });
});

describe("backups", () => {
  const drive = { gdrive_refresh_token: "token", gdrive_auto: "1" };
  test.each([
    {
      name: "automatic, a day ago",
      settings: { ...drive, last_drive_backup_at: `${daysAgo(1)}T10:00:00Z` },
      label: "Backed up automatically",
      detail: "To Google Drive after every change",
      done: true,
    },
    {
      name: "automatic, two days ago",
      settings: { ...drive, last_drive_backup_at: `${daysAgo(2)}T10:00:00Z` },
      label: "Backed up this month",
      detail: "To Google Drive after every change",
      done: true,
    },
    {
      name: "automatic turned off",
      settings: { ...drive, gdrive_auto: "0", last_backup_at: `${daysAgo(1)}T10:00:00Z` },
      label: "Backed up this month",
      detail: `Last backup ${daysAgo(1)}`,
      done: true,
    },
    {
      name: "the later of local and Drive",
      settings: { last_backup_at: `${daysAgo(40)}T10:00:00Z`, last_drive_backup_at: `${daysAgo(30)}T09:00:00Z` },
      label: "Backed up this month",
      detail: `Last backup ${daysAgo(30)}`,
      done: true,
    },
    {
      name: "31 days ago",
      settings: { last_backup_at: `${daysAgo(31)}T10:00:00Z` },
      label: "Back up your ledger",
      detail: `Last backup ${daysAgo(31)}`,
      done: false,
    },
  ])("$name", ({ settings, label, detail, done }) => {
    expect(check({ settings: settings as Record<string, string> }, "backup")).toEqual({ id: "backup", label, detail, done, to: "/settings" });
  });
});

describe("market holdings", () => {
  const share = instrument(5, { kind: "stock", symbol: "ABC.NS", name: "ABC Ltd - Equity" });
  const fund = instrument(6, { name: "Alpha Fund - Direct Growth" });
  const held = [txn(5, 1, "2024-01-10", 10, 100), txn(6, 1, "2024-01-10", 10, 100)];

  test("a share unpriced for 8 days is feared delisted; a fund that old is only out of date", () => {
    const p = checksOf({ instruments: [share, fund], txns: held, prices: [price(5, daysAgo(8), 100), price(6, daysAgo(8), 100)] });
    expect(p.checks.find((found) => found.id === "dead-prices")).toEqual({
      id: "dead-prices",
      label: `1 holding has no price since ${"7 Jun 2025"}`,
      detail: "ABC Ltd · may be delisted or renamed",
      done: false,
      to: "/investments/5-1",
    });
    expect(p.checks.find((found) => found.id === "prices")).toEqual({
      id: "prices",
      label: "1 price is out of date",
      detail: "Alpha Fund",
      done: false,
      to: "/investments",
    });
    expect(p.staleCount).toBe(1);
  });

  test("two shares without any price point to the investments page", () => {
    const other = instrument(7, { kind: "etf", symbol: "XYZ.NS", name: "XYZ ETF" });
    const dead = check({ instruments: [share, other], txns: [held[0], txn(7, 1, "2024-01-10", 1, 10)] }, "dead-prices");
    expect(dead).toMatchObject({ label: "2 holdings have no price", to: "/investments" });
  });

  test.each([
    { settings: { prices_updated_at: "2025-06-15T04:05:06.000Z" }, detail: "Updated 2025-06-15 04:05" },
    { settings: {}, detail: "Updated recently" },
  ])("fresh prices: $detail", ({ settings, detail }) => {
    const p = checksOf({ instruments: [share, fund], txns: held, prices: [price(5, daysAgo(1), 100), price(6, daysAgo(1), 100)], settings: settings as Record<string, string> });
    expect(p.checks.find((found) => found.id === "prices")).toEqual({ id: "prices", label: "Prices are up to date", detail, done: true, to: "/investments" });
    expect(p.checks.some((found) => found.id === "dead-prices")).toBe(false);
  });

  test("closed holdings raise no price checks", () => {
    const sold = [...held, txn(5, 1, "2024-02-10", -10, 100), txn(6, 1, "2024-02-10", -10, 100)];
    const ids = checksOf({ instruments: [share, fund], txns: sold }).checks.map((found) => found.id);
    expect(ids).not.toContain("prices");
    expect(ids).not.toContain("dead-prices");
  });
});

describe("demergers", () => {
  const parent = instrument(5, { kind: "stock", symbol: "TATAMOTORS.NS", isin: "INE155A01022", name: "Tata Motors Ltd" });
  const data = { instruments: [parent], txns: [txn(5, 1, "2024-01-10", 1500, 900)], prices: [price(5, "2025-11-30", 400)] };

  test("a holding on the record date is asked to add the new shares", () => {
    expect(check(data, "demerger-5:1", null, "2025-12-01")).toEqual({
      id: "demerger-5:1",
      label: "Tata Motors Ltd demerged: add your TMCV shares",
      detail: "1,500 shares · from 14 Oct 2025",
      done: false,
      to: "/investments/5-1",
    });
  });

  test("a dismissed suggestion is not asked again", () => {
    const settings = { demergers_dismissed: JSON.stringify(["tata-motors-2025|5|1"]) };
    expect(check({ ...data, settings }, "demerger-5:1", null, "2025-12-01")).toBeUndefined();
  });
});

describe("accounts of members living abroad", () => {
  const members = [member(1, { name: "Asha", residency: "nri" }), member(2, { name: "Ravi" })];
  const savings = (memberId: number, kind?: string) =>
    asset("savings", { balance: 1000, ...(kind ? { account_kind: kind } : {}) }, { member_id: memberId, name: `Savings ${memberId} ${kind ?? ""}`.trim() });

  test("a resident account of an NRI must be converted", () => {
    expect(check({ members, assets: [savings(1), savings(1, "nre"), savings(2)] }, "nri")).toEqual({
      id: "nri",
      label: "1 resident account held by an NRI",
      detail: "Savings 1: banks must convert these to NRO",
      done: false,
      to: "/fixed",
    });
  });

  test("done when redesignated; absent when nobody in view lives abroad", () => {
    expect(check({ members, assets: [savings(1, "nro")] }, "nri")).toMatchObject({ label: "NRI accounts redesignated", done: true });
    expect(check({ members, assets: [savings(1)] }, "nri", 2)).toBeUndefined();
  });
});
