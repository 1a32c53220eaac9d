import { describe, expect, it } from "vitest";
import type { DriveStatus } from "../data";
import { driveStatusLine } from "./driveStatus";

const NOW = Date.parse("2026-03-10T12:00:00Z");
const base: DriveStatus = {
  connected: true,
  built_in: true,
  account: "asha@example.com",
  auto: true,
  busy: false,
  last_ok_at: null,
  last_error: null,
  pending: false,
  access_removed: false,
};

const OFFLINE = "You're offline. The backup runs again when you're back online.";

describe("driveStatusLine", () => {
  it.each<[string, Partial<DriveStatus>, string | null, string | null]>([
    ["not connected", { connected: false, busy: true }, null, null],
    ["access removed by Google", { connected: false, access_removed: true, last_error: null }, "Drive access removed · reconnect", "warn"],
    ["busy over an error", { busy: true, last_error: OFFLINE }, "Backing up to Drive…", "muted"],
    ["offline", { last_error: OFFLINE }, "Backup waiting · offline", "warn"],
    ["access removed during a run", { last_error: "Google access was removed. Connect Google Drive again." }, "Drive backup failed · reconnect", "warn"],
    ["access expired", { last_error: "Google access expired. Connect Google Drive again." }, "Drive backup failed · reconnect", "warn"],
    [
      "no access to the app folder",
      { last_error: "Google didn't give Corvane access to its app folder. Disconnect, connect again, and tick the box to allow access." },
      "Drive backup failed · reconnect",
      "warn",
    ],
    ["a word inside another sentence is not its meaning", { last_error: "Couldn't reach Google: Connection reset by peer (offline?)" }, "Drive backup failed · retrying", "warn"],
    ["busy", { last_error: "Google Drive is busy. The backup tries again shortly." }, "Drive backup failed · retrying", "warn"],
    ["an error over a success", { last_error: "quota", last_ok_at: "2026-03-10T11:00:00Z" }, "Drive backup failed · retrying", "warn"],
    ["a recent success", { last_ok_at: "2026-03-10T11:50:00Z" }, "Drive · 10 min ago", "ok"],
    ["an older success shows its date", { last_ok_at: "2026-03-01T09:00:00Z" }, "Drive · 1 Mar 2026", "ok"],
    ["unsaved changes without automatic backup", { last_ok_at: "2026-03-10T10:00:00Z", pending: true, auto: false }, "Drive · 2 h ago · changes not saved", "ok"],
    ["pending with automatic backup says nothing more", { last_ok_at: "2026-03-10T10:00:00Z", pending: true }, "Drive · 2 h ago", "ok"],
    ["never backed up, automatic", {}, "Drive · first backup soon", "muted"],
    ["never backed up, manual", { auto: false }, "Drive · not backed up yet", "muted"],
  ])("%s", (_, change, text, tone) => {
    const line = driveStatusLine({ ...base, ...change }, NOW);
    expect(line?.text ?? null).toBe(text);
    expect(line?.tone ?? null).toBe(tone);
  });
});
