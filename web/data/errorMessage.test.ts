import { expect, test } from "vitest";
import { errorMessage } from "./errorMessage";

const cyclic: Record<string, unknown> = {};
cyclic.self = cyclic;

test.each<[string, unknown, string]>([
  ["native error text", "locked", "locked"],
  ["empty text", "", ""],
  ["Error object", new Error("Enter a title"), "Enter a title"],
  ["Error subclass", new TypeError("x is not a function"), "x is not a function"],
  ["plain object", { code: 5, reason: "busy" }, '{"code":5,"reason":"busy"}'],
  ["number", 42, "42"],
  ["null", null, "null"],
  ["undefined", undefined, "undefined"],
  ["cyclic object", cyclic, "[object Object]"],
])("%s", (_, error, message) => {
  expect(errorMessage(error)).toBe(message);
});
