// The scheme search against a real ledger and a fake AMFI file.
import { expect, test } from "vitest";
import { useMarketLedger } from "../testing/marketLedger";
import { searchMfSchemes } from "./mfSchemeSearch";

const ledger = useMarketLedger();

const schemes = [
  { code: "1", name: "Alpha Flexi Cap Fund - Regular Plan - IDCW", date: "2024-03-15", nav: 30 },
  { code: "2", name: "Alpha Flexi Cap Fund - Regular Plan - Growth", date: "2024-03-15", nav: 31 },
  { code: "3", name: "Alpha FLEXI Cap Fund - Direct Plan - IDCW", date: "2024-03-15", nav: 32 },
  { code: "4", name: "Alpha Flexi Cap Fund - Direct Plan - Growth", date: "2024-03-15", nav: 33 },
  { code: "5", name: "Beta flexi cap - Direct Growth", date: "2024-03-15", nav: 34 },
  { code: "6", name: "Gamma Large Cap Fund - Direct Plan - Growth", date: "2024-03-15", nav: 35 },
];

test("an empty scheme list is synced first; every word must match in any case, direct and growth plans first", async () => {
  const { market } = ledger();
  market.setAmfiSchemes(schemes);

  const hits = await searchMfSchemes("  flexi  cap ");

  expect(market.requests("amfi_primary")).toHaveLength(1);
  expect(hits.map((hit) => hit.code)).toEqual(["5", "4", "3", "2", "1"]);
  expect(hits[0]).toEqual({ code: "5", name: "Beta flexi cap - Direct Growth", nav: 34, nav_date: "2024-03-15", category: null, isin_growth: null });

  expect(await searchMfSchemes("alpha direct growth")).toHaveLength(1);
  expect(market.requests("amfi_primary")).toHaveLength(1);
});

test("only the first six words count; blank text finds nothing", async () => {
  ledger().market.setAmfiSchemes(schemes);
  expect((await searchMfSchemes("alpha flexi cap fund direct plan nothing-like-this")).map((hit) => hit.code)).toEqual(["4", "3"]);
  expect(await searchMfSchemes("   ")).toEqual([]);
});
