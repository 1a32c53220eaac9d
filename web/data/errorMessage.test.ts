import { expect, test } from "vitest";
import { errorMessage, LEDGER_BUSY, LEDGER_FAULT, LEDGER_UNWRITABLE } from "./errorMessage";
import { CHANGED_ELSEWHERE } from "./mergeEdit";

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

test.each<[string, unknown, string]>([
  ["a row added under a parent deleted in another window", "FOREIGN KEY constraint failed", CHANGED_ELSEWHERE],
  ["a key another window took meanwhile", new Error("UNIQUE constraint failed: instruments.amfi_code"), CHANGED_ELSEWHERE],
  ["a ledger held by another writer", "database is locked", LEDGER_BUSY],
  ["a full disk", "database or disk is full", LEDGER_UNWRITABLE],
  ["a fault in a statement", 'near "SELEC": syntax error', LEDGER_FAULT],
  ["a sentence that only mentions a constraint", "Enter the amount: the constraint failed", "Enter the amount: the constraint failed"],
])("the engine's text is never shown: %s", (_, error, message) => {
  expect(errorMessage(error)).toBe(message);
});
