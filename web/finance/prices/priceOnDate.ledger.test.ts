// Prices on a past date against a real ledger and fake market services.
import { beforeEach, expect, test, vi } from "vitest";
import { setSetting } from "../../data";
import { addInstrument, addPrice } from "../../testing/ledgerRows";
import { useMarketLedger } from "../../testing/marketLedger";

const ledger = useMarketLedger();

// NAV histories stay in memory for the page's life: each test is a new page.
let priceOnDate: typeof import("./priceOnDate").priceOnDate;
beforeEach(async () => {
  vi.resetModules();
  ({ priceOnDate } = await import("./priceOnDate"));
});

const fund = async (code: string) => ({ id: await addInstrument({ kind: "mf", name: `Fund ${code}`, amfi_code: code }), kind: "mf" as const, amfi_code: code, symbol: null });

test("a fund is priced by its latest NAV up to a week old, from one history request per code", async () => {
  const { market } = ledger();
  const alpha = await fund("100");
  // 15 March 2024 is a Friday.
  market.setNavHistory("100", [
    { date: "2024-03-14", nav: 10 },
    { date: "2024-03-15", nav: 10.5 },
  ]);

  expect(await priceOnDate(alpha, "2024-03-17")).toEqual({ price: 10.5, date: "2024-03-15", source: "AMFI" });
  expect(await priceOnDate(alpha, "2024-03-22")).toEqual({ price: 10.5, date: "2024-03-15", source: "AMFI" });
  expect(await priceOnDate(alpha, "2024-03-25")).toBeNull();
  expect(await priceOnDate(alpha, "2024-03-01")).toBeNull();
  expect(market.requests("mf_history")).toEqual(["/mf/100"]);
});

test("a price saved for exactly the date wins over every source", async () => {
  const { market } = ledger();
  const alpha = await fund("100");
  await addPrice(alpha.id, "2024-03-17", 11, "Manual");
  await addPrice(alpha.id, "2024-03-18", 12, null);

  expect(await priceOnDate(alpha, "2024-03-17")).toEqual({ price: 11, date: "2024-03-17", source: "Manual" });
  expect(await priceOnDate(alpha, "2024-03-18")).toEqual({ price: 12, date: "2024-03-18", source: "saved" });
  expect(market.requests("mf_history")).toEqual([]);
});

test("a failed NAV history propagates and is asked again by the next call", async () => {
  const { market } = ledger();
  const beta = await fund("200");
  market.setFailing("mf_history", true);
  await expect(priceOnDate(beta, "2024-03-15")).rejects.toBeTruthy();

  market.setFailing("mf_history", false);
  market.setNavHistory("200", [{ date: "2024-03-15", nav: 20 }]);
  expect(await priceOnDate(beta, "2024-03-15")).toEqual({ price: 20, date: "2024-03-15", source: "AMFI" });
  expect(market.requests("mf_history")).toEqual(["/mf/200", "/mf/200"]);
});

test("a share is priced by the market close on or before the date, scaled as its quotes are", async () => {
  const { market } = ledger();
  const id = await addInstrument({ kind: "stock", name: "Vodafone", symbol: "VOD.L", currency: "GBP" });
  const vod = { id, kind: "stock" as const, amfi_code: null, symbol: "VOD.L" };
  await setSetting(`quote_scale_${id}`, "0.01");
  market.setChart("VOD.L", { currency: "GBp", days: [{ date: "2024-03-15", close: 250 }] });

  const price = await priceOnDate(vod, "2024-03-18");
  expect(price).toEqual({ price: expect.closeTo(2.5, 9), date: "2024-03-15", source: "market close" });
  expect(await priceOnDate(vod, "2024-04-15")).toBeNull();
  expect(await priceOnDate({ ...vod, symbol: null }, "2024-03-15")).toBeNull();
});
