import { describe, expect, test } from "vitest";
import { assetTypeOf } from "../catalog";
import { defaultSchemeRates } from "../maths";
import { manualAssetTrack } from "./manualAssetTrack";

// The track of a scheme known by a balance ends on the holding's own value,
// or the growth report, the dashboard and the cash-flow net worth disagree.
describe("a scheme's track today is its holding's value today", () => {
  const balances = [
    { balance: 2_000_000, as_of: "2024-03-31", contributed: 1_400_000, opened: "2012-04-10" },
    { balance: 750_000, as_of: "2023-11-20" },
    { balance: 420_000, as_of: "2025-04-01", rate: "7.6" },
  ];
  const valuedOn = ["2024-03-31", "2024-04-30", "2024-05-01", "2025-03-01", "2025-03-31", "2025-04-01", "2025-06-15", "2026-12-31"];
  const cases = ["ppf", "epf", "ssy", "nps"].flatMap((type) =>
    balances.flatMap((data) => valuedOn.filter((asOf) => asOf >= data.as_of).map((asOf) => ({ type, data, asOf }))),
  );

  test.each(cases)("$type of $data.balance on $data.as_of, valued $asOf", ({ type, data, asOf }) => {
    const rates = { epf: 0.0815 };
    const track = manualAssetTrack(
      { id: 1, type, name: "Scheme", memberId: null, currency: "INR", closed: false, data },
      { asOf, fxAt: () => 1, goldAt: () => 0, rates, defaultRates: defaultSchemeRates },
    );
    const holding = assetTypeOf(type)!.value(data, { asOf, goldPerGram: null, fx: () => 1, rates });
    expect(track!.value(asOf)).toBeCloseTo(holding.value, 2);
  });
});
