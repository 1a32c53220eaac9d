// The desktop around the app's window, reached through the X server (xdotool,
// whose keys go through XTEST as a keyboard's do): GTK's own shortcuts and
// dialogs, which WebDriver, driving only the web view, never sees.
//
//   await pressKeys(display, await windowTitled(display, /Corvane$/), "ctrl+w");
//   await windowTitled(display, /^Quit Corvane$/);      // waits for it
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { waitFor } from "./processes";
import type { Display } from "./xvfb";

async function xdotool(display: Display, args: string[]): Promise<string> {
  const { stdout } = await promisify(execFile)("xdotool", args, { env: { ...process.env, DISPLAY: display.name } });
  return stdout;
}

/** The ids of the shown windows whose title matches `title`; none is no error. */
export async function windowsTitled(display: Display, title: RegExp): Promise<string[]> {
  const ids = await xdotool(display, ["search", "--onlyvisible", "--name", "."]).catch(() => "");
  const matching: string[] = [];
  for (const id of ids.split("\n").filter(Boolean)) {
    const name = (await xdotool(display, ["getwindowname", id]).catch(() => "")).trim();
    if (title.test(name)) matching.push(id);
  }
  return matching;
}

/** Waits for a shown window whose title matches `title` and answers its id. */
export function windowTitled(display: Display, title: RegExp): Promise<string> {
  return waitFor(`a window titled ${title}`, async () => (await windowsTitled(display, title))[0]);
}

/** Gives `window` the keyboard and presses each key chord ("ctrl+w", "Return", "alt+q") in turn. */
export async function pressKeys(display: Display, window: string, ...chords: string[]): Promise<void> {
  await xdotool(display, ["windowfocus", "--sync", window]);
  await xdotool(display, ["key", "--clearmodifiers", ...chords]);
}

/** Types `text` into whatever in `window` has the keyboard. */
export async function typeText(display: Display, window: string, text: string): Promise<void> {
  await xdotool(display, ["windowfocus", "--sync", window]);
  await xdotool(display, ["type", "--delay", "20", text]);
}

/** Clicks `window` at `point`, relative to its top left corner. */
export async function clickAt(display: Display, window: string, point: { x: number; y: number }): Promise<void> {
  await xdotool(display, ["mousemove", "--window", window, "--sync", String(point.x), String(point.y), "click", "1"]);
}
