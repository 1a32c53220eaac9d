// The desktop window's GTK side: the import picker offers every kind of
// statement the page reads, Ctrl+P prints the page to a file, neither a pick
// nor a print lands in the desktop's recent-files list, and the menu bar
// takes the page's theme.
import { mkdir, readdir, readFile, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { describe, expect, it } from "vitest";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { pressKeys, typeText, windowsTitled, windowTitled } from "./support/desktop";
import { reportPath } from "./support/paths";
import { waitFor } from "./support/processes";
import { captureDisplay, pixelColour } from "./support/xvfb";
import type { ElementRef } from "./support/webdriver";

const appWindow = useAppWindow({ start: ledgerWithOneMember });

const WHOLE_DISPLAY = { x: 0, y: 0, width: 1600, height: 1000 };

// GTK keeps the list under $XDG_DATA_HOME, or ~/.local/share without it.
async function recentFiles(home: string): Promise<string> {
  const lists = [join(home, "data", "recently-used.xbel"), join(home, ".local", "share", "recently-used.xbel")];
  return (await Promise.all(lists.map((list) => readFile(list, "utf8").catch(() => "")))).join("");
}

// The name of each file the page's file inputs receive, kept before the page empties the input.
const recordPicksScript = `window.__picked = [];
  document.addEventListener("change", (event) => {
    if (event.target instanceof HTMLInputElement && event.target.type === "file") window.__picked.push(...[...event.target.files].map((file) => file.name));
  }, true);
  return null;`;

describe("files through the desktop window's dialogs", () => {
  it("offers every statement kind in the import picker and keeps the pick out of recent files", async () => {
    const { session, display, dataHome, go, waitForText } = appWindow();
    const folder = join(dirname(dataHome), "statements");
    await mkdir(folder);
    for (const name of ["cas.pdf", "fd-list.csv", "deposits.xlsx", "pension.ods", "notes.txt"]) await writeFile(join(folder, name), "x");

    await go("/import", "Import statements");
    await waitForText("Choose or drop a statement");
    await session.execute(recordPicksScript);
    const picker = await session.execute<ElementRef>(
      `return [...document.querySelectorAll("button")].find((each) => each.textContent.includes("Choose or drop a statement"));`,
    );
    await session.click(picker);
    // The shell's own dialog: WebKit's default one is titled "Select File" and knows only the MIME types.
    const dialog = await windowTitled(display, /^Open$/);
    await pressKeys(display, dialog, "ctrl+l");
    await typeText(display, dialog, `${folder}/`);
    await pressKeys(display, dialog, "Return");
    await captureDisplay(display, WHOLE_DISPLAY, reportPath("shell-files-import-picker.png"));

    await pressKeys(display, dialog, "ctrl+l");
    await typeText(display, dialog, "fd-list.csv");
    await pressKeys(display, dialog, "Return");
    await waitFor("the pick to reach the page", async () => ((await session.execute<string[]>("return window.__picked;")).length > 0 ? true : undefined));
    expect(await session.execute<string[]>("return window.__picked;")).toEqual(["fd-list.csv"]);
    expect(await windowsTitled(display, /^Open$/)).toEqual([]);
    expect(await recentFiles(dirname(dataHome))).not.toContain("fd-list.csv");
  });

  it("prints the page to a file through Ctrl+P, out of recent files too", async () => {
    const { display, dataHome, go, waitForText } = appWindow();
    const home = dirname(dataHome);
    await go("/tax", "Tax planner");
    await waitForText("Tax planner");
    const main = await windowTitled(display, /^Tax planner · Corvane$/);
    await pressKeys(display, main, "ctrl+p");
    const dialog = await windowTitled(display, /^Print$/);
    await captureDisplay(display, WHOLE_DISPLAY, reportPath("shell-files-print-dialog.png"));
    await pressKeys(display, dialog, "Return");

    const printed = await waitFor("the printed file", async () => {
      const pdfs = (await readdir(home, { recursive: true })).filter((name) => name.endsWith(".pdf"));
      for (const pdf of pdfs) {
        const bytes = await readFile(join(home, pdf)).catch(() => Buffer.alloc(0));
        if (bytes.subarray(0, 5).toString() === "%PDF-" && bytes.includes("%%EOF")) return pdf;
      }
      return undefined;
    });
    expect(printed).toMatch(/\.pdf$/);
    expect(await recentFiles(home)).not.toMatch(/<bookmark /);
  });

  it("draws the menu bar in the page's theme, at both window sizes", async () => {
    const { session, display, go } = appWindow();
    await go("/", "");
    const brightness = async () => {
      const rect = await session.windowRect();
      // Left of the first menu's label, inside the bar above the page.
      const [red, green, blue] = await pixelColour(display, { x: rect.x + 3, y: rect.y + 3 });
      return (red + green + blue) / 3;
    };
    for (const size of [{ width: 1380, height: 900 }, { width: 1024, height: 680 }]) {
      await session.setWindowSize(size.width, size.height);
      for (const theme of ["dark", "light"] as const) {
        await session.execute(
          `localStorage.setItem("corvane.theme", arguments[0]); document.documentElement.classList.toggle("dark", arguments[0] === "dark"); return null;`,
          [theme],
        );
        await waitFor(`a ${theme} menu bar`, async () => ((theme === "dark" ? (await brightness()) < 60 : (await brightness()) > 180) ? true : undefined));
        await captureDisplay(display, await session.windowRect(), reportPath(`shell-window-${size.width}x${size.height}-${theme}.png`));
      }
    }
  });
});
