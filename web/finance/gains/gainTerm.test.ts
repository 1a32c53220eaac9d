import { describe, expect, test } from "vitest";
import { gainTerm, longTermFrom } from "./gainTerm";
import type { TaxClass } from "./taxClass";
import { slabRateEstimate } from "./slabRateEstimate";

describe("gainTerm", () => {
  test.each<[string, TaxClass, string, string, string, string, number | "slab", boolean]>([
    ["equity sold on the 12-month date is short", "equity", "2023-06-01", "2024-06-01", "short", "stcg_equity", 0.15, false],
    ["equity sold the day after is long", "equity", "2023-06-01", "2024-06-02", "long", "ltcg_equity", 0.1, false],
    ["equity long under the new rates", "equity", "2023-06-01", "2024-08-01", "long", "ltcg_equity", 0.125, false],
    ["equity short on the day the rates changed", "equity", "2024-01-01", "2024-07-23", "short", "stcg_equity", 0.2, false],
    ["equity short the day before", "equity", "2024-01-01", "2024-07-22", "short", "stcg_equity", 0.15, false],
    ["old equity sold before April 2018 is exempt", "equity", "2015-01-01", "2018-03-31", "long", "exempt", 0, false],
    ["old equity sold from April 2018 is taxed", "equity", "2015-01-01", "2018-04-01", "long", "ltcg_equity", 0.1, false],
    ["crypto is always short", "crypto", "2015-01-01", "2024-01-01", "short", "vda", 0.3, false],
    ["debt bought from April 2023 is slab", "debt", "2023-05-01", "2030-01-01", "short", "slab", "slab", false],
    ["debt bought earlier, 36 months, indexed", "debt", "2020-01-01", "2023-01-02", "long", "ltcg_other", 0.2, true],
    ["debt bought earlier, under 36 months", "debt", "2020-01-01", "2022-12-31", "short", "slab", "slab", false],
    ["debt bought earlier, new rules: 24 months flat", "debt", "2022-01-01", "2024-08-01", "long", "ltcg_other", 0.125, false],
    ["gold ETF under the new rules: 12 months", "listed_other", "2022-01-01", "2025-06-01", "long", "ltcg_other", 0.125, false],
    ["gold ETF bought 2023 sold before April 2025 is slab", "listed_other", "2023-05-01", "2025-03-31", "short", "slab", "slab", false],
    ["gold ETF bought 2023 sold from April 2025 can be long", "listed_other", "2023-05-01", "2025-04-01", "long", "ltcg_other", 0.125, false],
    ["other fund bought 2023 sold 2025 within 24 months", "other", "2023-05-01", "2025-04-30", "short", "slab", "slab", false],
    ["foreign shares: 24 months, indexed before the new rules", "foreign", "2020-01-01", "2022-01-02", "long", "ltcg_other", 0.2, true],
  ])("%s", (_, taxClass, buy, sell, term, head, rate, indexed) => {
    expect(gainTerm(taxClass, buy, sell)).toMatchObject({ term, head, rate, indexed });
  });

  test.each<[TaxClass, number | null]>([
    ["equity", 12],
    ["foreign", 24],
    ["crypto", null],
  ])("%s becomes long after %s months", (taxClass, months) => {
    expect(gainTerm(taxClass, "2020-01-01", "2020-02-01").longAfter).toBe(months);
  });
});

// From 23 July 2024 every security listed in India is long-term after 12
// months, units of any fund included; section 50AA keeps debt units bought
// from April 2023 at slab.
test.each<[string, TaxClass, string, string, string, string]>([
  ["a debt ETF bought before April 2023, held 19 months", "debt", "2023-01-10", "2024-08-10", "long", "ltcg_other"],
  ["a debt ETF held exactly 12 months is still short", "debt", "2023-01-10", "2024-01-10", "short", "slab"],
  ["a debt ETF sold before 23 Jul 2024 needed 36 months", "debt", "2022-01-10", "2024-07-22", "short", "slab"],
  ["a debt ETF bought from April 2023 stays at slab", "debt", "2023-04-01", "2026-01-10", "short", "slab"],
  ["an ETF taxed as an other fund, bought Sep 2024 and held 13 months", "other", "2024-09-01", "2025-10-02", "long", "ltcg_other"],
  ["foreign shares stay at 24 months", "foreign", "2023-01-10", "2024-08-10", "short", "slab"],
])("listed: %s", (_, taxClass, buy, sell, term, head) => {
  expect(gainTerm(taxClass, buy, sell, true)).toMatchObject({ term, head });
});

test("a listed debt lot turns long-term 12 months after its purchase", () => {
  expect(longTermFrom("debt", "2023-01-10", "2023-06-01", true)).toBe("2024-01-11");
  expect(longTermFrom("debt", "2023-01-10", "2023-06-01")).toBe("2025-01-11");
});

test.each<[TaxClass, string, string, string | null]>([
  ["equity", "2024-01-31", "2024-06-01", "2025-02-01"],
  ["equity", "2023-01-01", "2024-06-01", null],
  ["crypto", "2024-01-01", "2024-06-01", null],
  ["debt", "2024-01-01", "2024-06-01", null],
  ["other", "2024-01-01", "2024-06-01", "2026-01-02"],
  ["listed_other", "2024-01-01", "2024-06-01", "2025-01-02"],
])("longTermFrom %s bought %s, on %s", (taxClass, buy, date, longOn) => {
  expect(longTermFrom(taxClass, buy, date)).toBe(longOn);
});

test.each([
  [0, 0],
  [400_000, 0],
  [400_001, 0.05],
  [800_000, 0.05],
  [1_200_000, 0.1],
  [1_600_000, 0.15],
  [2_000_000, 0.2],
  [2_400_000, 0.25],
  [2_400_001, 0.3],
])("slabRateEstimate(%d) = %d", (income, rate) => expect(slabRateEstimate(income)).toBe(rate));
