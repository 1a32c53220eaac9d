// Screenshots of a page in both themes, for a person to look at:
// `<area>-<name>-light.png` and `<area>-<name>-dark.png` in the report folder
// ($CORVANE_REPORT_DIR, default build/test-reports), at 1380x900 unless told.
//
//   await screenshots(page, "settings", "page");
//   await screenshots(page, "settings", "page-small", { size: SMALL_WINDOW });
//   await screenshots(page, "settings", "backup-dialog");   // the dialog stays open
//
// The theme is switched the way the app keeps it: the `corvane.theme` local
// storage key is written and the root element's `dark` class set, so the page
// keeps its state (an open dialog, a typed field). With `reload: true` the page
// is loaded again at the same path instead, so that everything the app reads
// from the stored theme at load agrees too; its state is lost then. The page is
// left in the theme and window size it had.
import type { Page } from "playwright-core";
import { reportPath } from "./paths";

export const SCREENSHOT_SIZE = { width: 1380, height: 900 };
/** The smallest window the app supports. */
export const SMALL_WINDOW = { width: 1024, height: 680 };

export type ScreenshotOptions = {
  size?: { width: number; height: number };
  /** Load the page again in each theme (see above). */
  reload?: boolean;
  /** The whole scrolled page rather than the window. */
  fullPage?: boolean;
};

type ThemeName = "light" | "dark";
const THEME_KEY = "corvane.theme";

/** Saves both screenshots and gives their paths, light first. */
export async function screenshots(page: Page, area: string, name: string, options: ScreenshotOptions = {}): Promise<string[]> {
  const window = page.viewportSize();
  await page.setViewportSize(options.size ?? SCREENSHOT_SIZE);
  const before = await page.evaluate((key) => ({ stored: localStorage.getItem(key), dark: document.documentElement.classList.contains("dark") }), THEME_KEY);
  const paths: string[] = [];
  for (const theme of ["light", "dark"] as const) {
    await showTheme(page, theme, options.reload ?? false);
    const path = reportPath(`${area}-${name}-${theme}.png`);
    await page.screenshot({ path, fullPage: options.fullPage ?? false, animations: "disabled" });
    paths.push(path);
  }
  if (!before.dark) await showTheme(page, "light", options.reload ?? false);
  await page.evaluate(
    ([key, stored]) => (stored === null ? localStorage.removeItem(key) : localStorage.setItem(key, stored)),
    [THEME_KEY, before.stored] as const,
  );
  if (window) await page.setViewportSize(window);
  return paths;
}

async function showTheme(page: Page, theme: ThemeName, reload: boolean): Promise<void> {
  await page.evaluate(
    ([key, value]) => {
      localStorage.setItem(key, value);
      document.documentElement.classList.toggle("dark", value === "dark");
    },
    [THEME_KEY, theme] as const,
  );
  if (reload) {
    // Reads still under way would be cut short by the reload.
    await page.waitForLoadState("networkidle");
    await page.goto(await sameAddressWithToken(page));
  }
  await page.waitForLoadState("networkidle");
  await page.evaluate(async () => {
    await document.fonts.ready;
    // Two frames: styles of the new theme computed and painted.
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  });
}

// The app's routing drops the host's token from the address; the bridge
// script's own address still carries it, and the host injects the bridge only
// for a request with the token.
async function sameAddressWithToken(page: Page): Promise<string> {
  const token = await page.evaluate(() => {
    const bridge = document.querySelector<HTMLScriptElement>('script[src*="bridge.js"]');
    return bridge ? new URL(bridge.src).searchParams.get("token") : null;
  });
  const address = new URL(page.url());
  if (token) address.searchParams.set("token", token);
  return address.toString();
}
