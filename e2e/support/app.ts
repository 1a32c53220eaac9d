// The harness for page tests: the app in Chromium, unlocked, on the demo
// family, with every market service answered by a fake on loopback.
//
//   import { useApp, sql } from "./support/app";
//   import { screenshots } from "./support/screenshots";
//
//   const app = useApp({ path: "/settings" });   // one app per test file
//
//   it("renames the family", async () => {
//     const { page, expectNoProblems } = app().page;   // opened at the path
//     await page.getByLabel("Family name").fill("The Raos");
//     ...
//     expect(await sql(app(), "SELECT value FROM settings WHERE key = ?", ["family_name"])).toEqual([{ value: "The Raos" }]);
//     await screenshots(page, "settings", "page");
//     expectNoProblems();
//   });
//
// What a start does, in order: a fake market (web/testing/fakeMarket.ts)
// taught everything the demo family holds (`fakeMarketForDemo`) and a fake
// Google (web/testing/fakeGoogle.ts); the development host on a fresh data
// folder with both behind --endpoint (and the page from $CORVANE_PAGE_DIR when
// set: build your page with `npx vite build --outDir /tmp/page-<you>
// --emptyOutDir`); a vault created
// through /ipc with DEVHOST_PASSWORD, which leaves the ledger open; the demo
// family (web/demo/demoFamily.ts) seeded from node through a bridge to the
// host; Chromium; and a watched page (./problems.ts) at `path`.
//
// The page's clock is pinned to the evening of DEMO_TODAY (India time), the
// day the family's data ends, so screens and screenshots are the same on
// every run; timers still run. Pass `realClock: true` for a test that needs
// time to move (an idle lock, say). The host itself keeps the real time.
//
// Each `open` gives a new page of the same browser, so a test can start from a
// fresh page while the ledger carries on. The ledger is shared by the tests
// of a file: a test that writes should not depend on another's writes.
import { afterAll, afterEach } from "vitest";
import { DEVHOST_PASSWORD, hostBridge } from "../../web/data/testing/devhost";
import { installBridge } from "../../web/data/testing/installBridge";
import { DEMO_TODAY, seedDemoFamily, type DemoFamily } from "../../web/demo/demoFamily";
import { fakeMarketForDemo } from "../../web/demo/demoMarket";
import { startFakeGoogle, type FakeGoogle } from "../../web/testing/fakeGoogle";
import { startFakeMarket, type FakeMarket } from "../../web/testing/fakeMarket";
import { launchChromium, type Browser } from "./chromium";
import { startDevhost, type RunningDevhost } from "./devhost";
import { watchPage, type WatchedPage } from "./problems";
import { SCREENSHOT_SIZE } from "./screenshots";
import { startOnce } from "./startOnce";

export { DEMO_TODAY, DEVHOST_PASSWORD };

/** The instant the page's clock shows unless `realClock` is set: 18:00 in India on DEMO_TODAY. */
export const DEMO_NOW = new Date(`${DEMO_TODAY}T18:00:00+05:30`);

export type AppOptions = {
  /** The page the first tab opens; "/" when absent. */
  path?: string;
  /** false: an open but empty ledger. */
  seed?: boolean;
  /** false: no vault at all, for the first-run screens (implies no seed). */
  createVault?: boolean;
  /** true: the page's clock runs from the real now instead of DEMO_NOW. */
  realClock?: boolean;
  /** true: Chromium draws its scroll bars, as a desktop window does. */
  scrollbars?: boolean;
};

export type App = {
  host: RunningDevhost;
  market: FakeMarket;
  /** Google's sign-in, tokens and Drive; see web/testing/fakeGoogle.ts for playing the sign-in. */
  google: FakeGoogle;
  browser: Browser;
  /** What was seeded, or null without a seed. */
  family: DemoFamily | null;
  recoveryKey: string | null;
  /** The tab opened at start, at `path`. */
  page: WatchedPage;
  /** Opens a new watched tab at the path ("/" when absent), the host's bridge in place. */
  open(path?: string): Promise<WatchedPage>;
  stop(): Promise<void>;
};

export async function startApp(options: AppOptions = {}): Promise<App> {
  const stops: (() => Promise<void>)[] = [];
  const stop = async () => {
    for (const step of stops.reverse()) await step().catch(() => undefined);
  };
  try {
    const market = await startFakeMarket();
    stops.push(() => market.stop());
    fakeMarketForDemo(market);
    const google = await startFakeGoogle();
    stops.push(() => google.stop());
    const host = await startDevhost({ endpoints: { ...market.endpoints, ...google.endpoints } });
    stops.push(() => host.stop());

    const createVault = options.createVault ?? true;
    const recoveryKey = createVault ? ((await host.invoke("vault_create", { password: DEVHOST_PASSWORD })) as string) : null;
    const family = createVault && (options.seed ?? true) ? await seedThrough(host) : null;

    const browser = await launchChromium({ scrollbars: options.scrollbars });
    stops.push(() => browser.close());
    const open = async (path = "/") => {
      const watched = await watchPage(await browser.context.newPage());
      await watched.page.setViewportSize(SCREENSHOT_SIZE);
      if (!options.realClock) await watched.page.clock.setFixedTime(DEMO_NOW);
      await watched.page.goto(pageAddress(host, path));
      return watched;
    };
    const page = await open(options.path);
    return { host, market, google, browser, family, recoveryKey, page, open, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}

/**
 * One app for the calling test file, started before its first test and
 * stopped after its last; the returned function gives it inside a test. A
 * start that fails fails every test with its reason.
 */
export function useApp(options: AppOptions = {}): () => App {
  let app: App | undefined;
  startOnce(async () => {
    app = await startApp(options);
  });
  // A host that died mid-file would fail every later test with a vague
  // timeout; this names the crash at the test it happened in.
  afterEach(() => {
    const ended = app?.host.ended();
    if (ended) throw new Error(ended);
  });
  afterAll(async () => {
    await app?.stop();
  });
  return () => app!;
}

/** Rows of a query on the app's ledger, through the host as the page sends it. */
export async function sql<T = Record<string, unknown>>(
  app: Pick<App, "host">,
  text: string,
  params: (string | number | null)[] = [],
): Promise<T[]> {
  return (await app.host.invoke("db_query", { sql: text, params })) as T[];
}

// The seed is page code: it runs here in node with a bridge to the host,
// which is taken away again so that nothing else in the test uses it unseen.
async function seedThrough(host: RunningDevhost): Promise<DemoFamily> {
  const uninstall = installBridge(hostBridge(host.address));
  try {
    return await seedDemoFamily();
  } finally {
    uninstall();
  }
}

function pageAddress(host: RunningDevhost, path: string): string {
  const address = new URL(path, host.address.base);
  address.searchParams.set("token", host.token);
  return address.toString();
}
