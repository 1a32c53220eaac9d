import { describe, expect, it } from "vitest";
import { avatarInk } from "./avatarInk";

describe("avatarInk", () => {
  it.each([
    ["#102A23", "text-white"],
    ["#087F5B", "text-white"],
    ["#3B6FC4", "text-white"],
    ["#B78122", "text-black"],
    ["#fff", "text-black"],
    ["#c3ccc8", "text-black"],
    [" #000000 ", "text-white"],
    ["var(--primary)", "text-white"],
    ["teal", "text-white"],
    ["#12", "text-white"],
    [undefined, "text-white"],
  ])("%j takes %s", (color, ink) => {
    expect(avatarInk(color)).toBe(ink);
  });
});
