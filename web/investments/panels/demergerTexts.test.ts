import { expect, test } from "vitest";
import { knownDemergers } from "../../finance";
import { childCode, costShare, ratioText, sourceLink } from "./demergerTexts";

test("the new company's code drops its exchange", () => {
  expect(childCode(knownDemergers[0])).toBe("TMCV");
});

test.each([
  [1, "one"],
  [0.5, "0.50"],
  [2, "2.00"],
])("a ratio of %s reads %s", (ratio, text) => {
  expect(ratioText(ratio)).toBe(text);
});

test.each([
  [0.3115, "31.15%"],
  [1 - 0.3115, "68.85%"],
  [0.25, "25%"],
  [1 / 3, "33.33%"],
])("a cost share of %s reads %s", (fraction, text) => {
  expect(costShare(fraction)).toBe(text);
});

test.each([
  ["https://support.example.com/demerger", "https://support.example.com/demerger"],
  ["Zerodha Support, help article (support.zerodha.com)", null],
  ["javascript:alert(1)", null],
  ["file:///etc/passwd", null],
])("the source %s links to %s", (source, link) => {
  expect(sourceLink(source)).toBe(link);
});
