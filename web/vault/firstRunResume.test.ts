import { describe, expect, test } from "vitest";
import { type LedgerSetup, resumeStep } from "./firstRunResume";

const left: LedgerSetup = { familyName: null, autolockMinutes: null, memberCount: 0 };

describe("where an unlocked ledger opens", () => {
  test.each<{ case: string; setup: LedgerSetup; step: "family" | null }>([
    { case: "created, then left on the recovery-key or family step", setup: left, step: "family" },
    { case: "the family step done", setup: { familyName: "Rao Family", autolockMinutes: "10", memberCount: 2 }, step: null },
    { case: "auto-lock set to never", setup: { ...left, familyName: "Rao Family", autolockMinutes: "0", memberCount: 1 }, step: null },
    { case: "every member deleted since", setup: { ...left, familyName: "Rao Family", autolockMinutes: "10" }, step: null },
    { case: "a blank auto-lock was still written", setup: { ...left, autolockMinutes: "" }, step: null },
    { case: "members from before the auto-lock existed", setup: { ...left, memberCount: 3 }, step: null },
    { case: "a family name alone", setup: { ...left, familyName: "Made elsewhere" }, step: null },
  ])("$case", ({ setup, step }) => {
    expect(resumeStep(setup)).toBe(step);
  });
});
