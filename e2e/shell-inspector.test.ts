// WebKit serves an inspector, with no authentication, on the address
// WEBKIT_INSPECTOR_HTTP_SERVER names: the app run by its user must not, or
// any local user could read the unlocked page. Run for automation it keeps
// the variables (WebKitWebDriver reaches the window through that server),
// which also shows the variable opens a listener when it is let through.
import { access, mkdtemp, rm } from "node:fs/promises";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { appBinary } from "./support/paths";
import { freePort, start, stop, waitFor, type Started } from "./support/processes";
import { startXvfb, type Display } from "./support/xvfb";

const APP_ID = "app.corvane.desktop";

const running: Started[] = [];
const homes: string[] = [];
let display: Display | undefined;

afterAll(async () => {
  for (const app of running) await stop(app.child);
  for (const home of homes) await rm(home, { recursive: true, force: true });
  if (display) await stop(display.child);
});

function listening(port: number): Promise<boolean> {
  return new Promise((resolve) => {
    const socket = connect({ host: "127.0.0.1", port });
    socket.once("connect", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });
}

/** Starts the window with the inspector variable naming `port`; resolves once its setup has run. */
async function startWindow(port: number, args: string[]): Promise<Started> {
  display ??= await startXvfb();
  const home = await mkdtemp(join(tmpdir(), "corvane-inspector-"));
  homes.push(home);
  const env = {
    ...process.env,
    DISPLAY: display.name,
    // A home of its own: the session bus, dconf and WebKit write caches there.
    HOME: home,
    XDG_DATA_HOME: home,
    XDG_CACHE_HOME: join(home, "cache"),
    XDG_CONFIG_HOME: join(home, "config"),
    WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}`,
  };
  // A session bus of its own: the app registers its name on it.
  const app = start("dbus-run-session", ["--", appBinary(), ...args], { env });
  running.push(app);
  // The data folder is made by the setup hook, which runs once the window
  // and its web context exist.
  await waitFor("the app's data folder", async () => {
    if (app.child.exitCode !== null) throw new Error(`the app exited: ${app.output()}`);
    return access(join(home, APP_ID)).then(() => true);
  });
  return app;
}

describe("the inspector variables", () => {
  it("open a listener only for a window run for automation", async () => {
    const automationPort = await freePort();
    await startWindow(automationPort, ["--automation"]);
    await waitFor("the automation window's inspector", async () => ((await listening(automationPort)) ? true : undefined));

    const userPort = await freePort();
    const app = await startWindow(userPort, []);
    expect(await listening(userPort)).toBe(false);
    expect(app.child.exitCode).toBeNull();
  });
});
