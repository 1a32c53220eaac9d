// Debian's Chromium through playwright-core, on a fresh profile each time.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, type BrowserContext } from "playwright-core";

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
  const profile = await mkdtemp(join(tmpdir(), "corvane-chromium-"));
  // A persistent context is how playwright takes a user data folder of our choosing.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: FLAGS,
    ignoreDefaultArgs: scrollbars ? ["--hide-scrollbars"] : undefined,
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
