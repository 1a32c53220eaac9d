import { describe, expect, test } from "vitest";
import { type LedgerSetup, resumeStep } from "./firstRunResume";

describe("where an unlocked ledger opens", () => {
  test.each<{ case: string; setup: LedgerSetup; step: "family" | null }>([
    { case: "created, then left on the recovery-key or family step", setup: { autolockMinutes: null, memberCount: 0 }, step: "family" },
    { case: "the family step done", setup: { autolockMinutes: "10", memberCount: 2 }, step: null },
    { case: "auto-lock set to never", setup: { autolockMinutes: "0", memberCount: 1 }, step: null },
    { case: "every member deleted since", setup: { autolockMinutes: "10", memberCount: 0 }, step: null },
    { case: "a blank auto-lock was still written", setup: { autolockMinutes: "", memberCount: 0 }, step: null },
    { case: "members from before the setting existed", setup: { autolockMinutes: null, memberCount: 3 }, step: null },
  ])("$case", ({ setup, step }) => {
    expect(resumeStep(setup)).toBe(step);
  });
});
