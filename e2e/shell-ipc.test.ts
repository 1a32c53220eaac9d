// The window's "ipc" handler answers only the app's own page, through its
// bridge: WebKit offers the handler to every frame, so a frame of any kind
// (here a blank one, the page's own origin) posting to it straight, or a
// script posting without the bridge, gets the refusal and no data.
import { describe, expect, it } from "vitest";
import { useAppWindow } from "./support/appWindow";

const appWindow = useAppWindow();

const REFUSED = { error: "Only the app's own page may call the app" };
const call = JSON.stringify({ kind: "invoke", cmd: "vault_status", args: {} });

// Posts the message to the handler of the main frame or of a new frame, and
// answers the reply read as JSON.
const postScript = `const [message, inFrame] = args;
  let target = window;
  if (inFrame) {
    const frame = document.createElement("iframe");
    document.body.append(frame);
    target = frame.contentWindow;
  }
  return JSON.parse(await target.webkit.messageHandlers.ipc.postMessage(message));`;

describe("the window's IPC handler", () => {
  it("still answers the page's bridge", async () => {
    const { invoke } = appWindow();
    expect(await invoke<{ exists: boolean }>("vault_status")).toMatchObject({ exists: false, unlocked: false });
  });

  it.each([
    ["a frame inside the page", true],
    ["the main frame without the bridge", false],
  ])("refuses %s", async (_, inFrame) => {
    const { session } = appWindow();
    expect(await session.executeAsync(postScript, [call, inFrame])).toEqual(REFUSED);
  });
});
