import { describe, expect, it } from "vitest";
import type { Member } from "../data";
import { scopeLabel } from "./scopeLabel";

const asha = { id: 1, name: "Asha Rao" } as Member;

describe("scopeLabel", () => {
  it.each<[number | null, Member[] | undefined, string]>([
    [null, [asha], "Whole family"],
    [1, [asha], "Asha Rao"],
    [7, [asha], "One member"],
    [1, undefined, "One member"],
  ])("member %s", (memberId, members, expected) => {
    expect(scopeLabel(memberId, members)).toBe(expected);
  });
});
