// The desktop window's GTK side: Ctrl+P prints the page to a file, neither a
// pick nor a print lands in the desktop's recent-files list, and the menu bar
// takes the page's theme.
import { readdir, readFile, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { describe, expect, it } from "vitest";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { clickAt, pressKeys, typeText, windowTitled } from "./support/desktop";
import { reportPath } from "./support/paths";
import { waitFor } from "./support/processes";
import { captureDisplay, pixelColour } from "./support/xvfb";

const appWindow = useAppWindow({ start: ledgerWithOneMember });

const WHOLE_DISPLAY = { x: 0, y: 0, width: 1600, height: 1000 };

// GTK keeps the list under $XDG_DATA_HOME, or ~/.local/share without it.
async function recentFiles(home: string): Promise<string> {
  const lists = [join(home, "data", "recently-used.xbel"), join(home, ".local", "share", "recently-used.xbel")];
  return (await Promise.all(lists.map((list) => readFile(list, "utf8").catch(() => "")))).join("");
}

describe("files through the desktop window's dialogs", () => {
  // WebKit's automation answers the page's own file inputs itself, so the
  // statement input's dialog is never shown under WebDriver: its filters are
  // checked natively. The document store's picker is the shell's own dialog.
  it("keeps a file picked in the document store's dialog out of recent files", async () => {
    const { session, display, dataHome } = appWindow();
    const home = dirname(dataHome);
    await writeFile(join(home, "deed.pdf"), "x");
    await session.execute(
      `window.__picked = null; window.__CORVANE__.openDialog({ title: "Choose a document to encrypt" }).then((path) => (window.__picked = path)); return null;`,
    );
    const dialog = await windowTitled(display, /^Choose a document to encrypt$/);
    await pressKeys(display, dialog, "ctrl+l");
    await typeText(display, dialog, join(home, "deed.pdf"));
    await pressKeys(display, dialog, "Return");
    await waitFor("the pick to reach the page", async () => (await session.execute<string | null>("return window.__picked;")) ?? undefined);
    expect(await session.execute<string>("return window.__picked;")).toBe(join(home, "deed.pdf"));
    expect(await recentFiles(home)).not.toContain("deed.pdf");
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
    // The only printer GTK has here, "Print to File" (the list's first row), writes output.pdf.
    await clickAt(display, dialog, { x: 84, y: 86 });
    await pressKeys(display, dialog, "alt+p");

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
        // The display lags the page: two frames later it shows the page in its new theme.
        await session.execute(`return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(null))));`);
        await captureDisplay(display, await session.windowRect(), reportPath(`shell-window-${size.width}x${size.height}-${theme}.png`));
      }
    }
  });
});
