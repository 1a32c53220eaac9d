import { expect, test } from "vitest";
import { cyrb53 } from "./cyrb53";

// Values of the published cyrb53 with seed 0.
test.each([
  ["abc", "1dtlchkfkb1"],
  ["", "wvjl67o803"],
  ["a", "262p94epp1d"],
  ["₹ café 🙂", "u2iz451hjc"],
])("%j", (text, hash) => {
  expect(cyrb53(text)).toBe(hash);
});

test("stays below 2^53 and differs for near texts", () => {
  const hashes = new Set(["INF1|2024-01-01|0", "INF1|2024-01-01|1", "INF1|2024-01-02|0"].map(cyrb53));
  expect(hashes.size).toBe(3);
  for (const hash of hashes) expect(parseInt(hash, 36)).toBeLessThan(2 ** 53);
});
