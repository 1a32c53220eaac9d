import { describe, expect, it } from "vitest";
import { existingMemberId } from "./memberFallback";

const members = [{ id: 2 }, { id: 5 }];

describe("existingMemberId", () => {
  it.each<[string, number | null, { id: number }[] | undefined, number | null]>([
    ["the whole family", null, members, null],
    ["a member in the ledger", 5, members, 5],
    ["a deleted member", 3, members, null],
    ["an unknown id stored", 99, members, null],
    ["any member once nobody is left", 2, [], null],
    ["the choice while the members load", 3, undefined, 3],
  ])("%s", (_, chosen, loaded, expected) => {
    expect(existingMemberId(chosen, loaded)).toBe(expected);
  });
});
