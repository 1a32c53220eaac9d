import { describe, expect, it } from "vitest";
import { backupSizeText } from "./backupSize";

describe("backupSizeText", () => {
  it.each<[string | null, string]>([
    ["1048576", "1.0 MB"],
    ["5347737", "5.1 MB"],
    ["104858", "0.1 MB"],
    ["52428", "0.0 MB"],
    ["0", "0.0 MB"],
    [null, "—"],
    ["", "—"],
    ["big", "—"],
  ])("%j", (size, text) => {
    expect(backupSizeText(size)).toBe(text);
  });
});
