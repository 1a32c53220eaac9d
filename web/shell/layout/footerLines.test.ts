import { describe, expect, it } from "vitest";
import type { DriveLine } from "../../app";
import { backupLine, pricesLine } from "./footerLines";

describe("backupLine", () => {
  it.each<[string, DriveLine | null | undefined, Record<string, string> | undefined, string | null, boolean]>([
    ["nothing known", null, {}, "Backup · never", false],
    ["settings not loaded", null, undefined, null, false],
    ["Drive's status not answered", undefined, { last_backup_at: "2026-02-01T08:00:00Z" }, null, false],
    ["a Drive line before the settings", { text: "Drive · 5 min ago", tone: "ok" }, undefined, "Backup · Drive · 5 min ago", false],
    ["a local backup only", null, { last_backup_at: "2026-02-01T08:00:00Z" }, "Backup · 1 Feb 2026", false],
    [
      "the later of the two",
      null,
      { last_backup_at: "2026-02-01T08:00:00Z", last_drive_backup_at: "2026-02-03T08:00:00Z" },
      "Backup · 3 Feb 2026",
      false,
    ],
    ["a Drive line wins", { text: "Drive · 5 min ago", tone: "ok" }, { last_backup_at: "2026-02-01" }, "Backup · Drive · 5 min ago", false],
    ["a warning", { text: "Backup waiting · offline", tone: "warn" }, {}, "Backup · ⚠ Backup waiting · offline", true],
  ])("%s", (_, drive, settings, text, warn) => {
    expect(backupLine(drive, settings)).toEqual(text === null ? null : { text, warn });
  });
});

describe("pricesLine", () => {
  const now = Date.parse("2026-03-10T12:00:00Z");
  it.each<[string | null | undefined, string | null]>([
    [undefined, null],
    [null, "Prices · not fetched"],
    ["", "Prices · not fetched"],
    ["2026-03-10T11:30:00Z", "Prices · 30 min ago"],
    ["2026-03-02T11:30:00Z", "Prices · 2 Mar 2026"],
  ])("%j", (updatedAt, text) => {
    expect(pricesLine(updatedAt, now)).toBe(text);
  });
});
