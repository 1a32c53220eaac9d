// Debian's Chromium through playwright-core, on a fresh profile each time.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, type BrowserContext } from "playwright-core";
import { WAIT_MS } from "./deadline";

const FLAGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export type Browser = { context: BrowserContext; close(): Promise<void> };

/**
 * `scrollbars`: draw the scroll bars a desktop window draws (headless hides
 * them, and with them the room they take and the boxes that scroll).
 */
export async function launchChromium({ scrollbars = false }: { scrollbars?: boolean } = {}): Promise<Browser> {
  // A home of its own too: Chromium and the libraries it loads write their
  // settings and caches under the home, not only in the profile.
  const home = await mkdtemp(join(tmpdir(), "corvane-chromium-"));
  // A persistent context is how playwright takes a user data folder of our choosing.
  const context = await chromium.launchPersistentContext(join(home, "profile"), {
    executablePath: "/usr/bin/chromium",
    env: { ...process.env, HOME: home, XDG_CACHE_HOME: join(home, "cache"), XDG_CONFIG_HOME: join(home, "config") },
    headless: true,
    args: FLAGS,
    ignoreDefaultArgs: scrollbars ? ["--hide-scrollbars"] : undefined,
  });
  context.setDefaultTimeout(WAIT_MS);
  return {
    context,
    close: async () => {
      await context.close();
      await rm(home, { recursive: true, force: true });
    },
  };
}
