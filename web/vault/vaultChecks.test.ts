import { describe, expect, it } from "vitest";
import { newPasswordError, startOverConfirmed } from "./vaultChecks";

describe("newPasswordError", () => {
  it.each<[string, string, string | null]>([
    ["abc", "abc", "Use at least 8 characters"],
    ["seven77", "seven77", "Use at least 8 characters"],
    ["eight888", "eight889", "The two passwords don't match"],
    ["eight888", "eight888", null],
    ["        ", "        ", null], // spaces count, as natively
    ["abc", "xyz", "Use at least 8 characters"], // length first
  ])("%j / %j", (password, repeat, error) => {
    expect(newPasswordError(password, repeat)).toBe(error);
  });
});

describe("startOverConfirmed", () => {
  it.each<[string, boolean]>([
    ["START OVER", true],
    ["  start over  ", true],
    ["Start Over", true],
    ["START  OVER", false],
    ["STARTOVER", false],
    ["", false],
    ["START OVER!", false],
  ])("%j", (typed, confirmed) => {
    expect(startOverConfirmed(typed)).toBe(confirmed);
  });
});
