import { describe, expect, it } from "vitest";
import { initials } from "./initials";

describe("initials", () => {
  it.each([
    ["Asha", "A"],
    ["asha rao", "AR"],
    ["Asha Devi Rao", "AD"],
    ["  ravi   kumar ", "RK"],
    ["", ""],
  ])("%j gives %j", (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});

