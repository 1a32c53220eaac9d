import { describe, expect, it } from "vitest";
import { avatarInk, relativeLuminance } from "../ui/avatarInk";
import { MEMBER_COLOURS } from "./memberChoices";

describe("the colours a member can pick", () => {
  it("each take avatar initials of at least 4.5:1 contrast", () => {
    for (const colour of MEMBER_COLOURS) {
      const own = relativeLuminance(colour)!;
      const ink = avatarInk(colour) === "text-white" ? 1 : 0;
      const [lighter, darker] = [own, ink].sort((a, b) => b - a);
      expect((lighter + 0.05) / (darker + 0.05), colour).toBeGreaterThanOrEqual(4.5);
    }
  });
});
