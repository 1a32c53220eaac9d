import { expect, test } from "vitest";
import { historyFailures } from "./historyDue";

test.each([
  { text: JSON.stringify({ month: "2025-06", names: ["Gold: timed out", "USD rates: 503"] }), failures: ["Gold: timed out", "USD rates: 503"] },
  { text: JSON.stringify({ month: "2025-05", names: ["Gold: timed out"] }), failures: [] },
  { text: JSON.stringify({ month: "2025-06", names: "Gold" }), failures: [] },
  { text: "", failures: [] },
  { text: "{broken", failures: [] },
  { text: null, failures: [] },
])("history_incomplete $text on 15 June 2025", ({ text, failures }) => {
  expect(historyFailures(text, "2025-06-15")).toEqual(failures);
});
