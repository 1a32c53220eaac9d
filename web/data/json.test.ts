import { describe, expect, test } from "vitest";
import { parseJsonList, parseJsonObject } from "./json";

type Case = [string, string | null | undefined, unknown];

const unreadable: [string, string | null | undefined][] = [
  ["empty text", ""],
  ["a NULL column", null],
  ["absent", undefined],
  ["broken JSON", '{"a":'],
  ["JSON null", "null"],
  ["a number", "5"],
  ["a string", '"text"'],
];

describe("parseJsonObject", () => {
  test.each<Case>([
    ["an object", '{"overrides":{"2024-05":0},"note":"x"}', { overrides: { "2024-05": 0 }, note: "x" }],
    ["an empty object", "{}", {}],
    ["a list", "[1,2]", {}],
    ...unreadable.map(([name, text]): Case => [name, text, {}]),
  ])("%s", (_, text, parsed) => {
    expect(parseJsonObject(text)).toEqual(parsed);
  });
});

describe("parseJsonList", () => {
  test.each<Case>([
    ["a list", '["div:1:2:2024-01-05"]', ["div:1:2:2024-01-05"]],
    ["an object", '{"0":"a"}', []],
    ...unreadable.map(([name, text]): Case => [name, text, []]),
  ])("%s", (_, text, parsed) => {
    expect(parseJsonList(text)).toEqual(parsed);
  });
});
