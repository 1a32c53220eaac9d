// The window's "ipc" handler answers only the app's own page, through its
// bridge: WebKit offers the handler to every frame, so a frame of any kind
// (here a blank one, the page's own origin) posting to it straight, or a
// script posting without the bridge, gets the refusal and no data. A page
// script that wraps what a message passes through (the handler's
// postMessage, its prototype's, the encoder, the array methods) sees none of
// the bridge's messages, so it never learns the key that would let it in.
import { describe, expect, it } from "vitest";
import { useAppWindow } from "./support/appWindow";

const appWindow = useAppWindow();

const REFUSED = { error: "Only the app's own page may call the app" };
const call = JSON.stringify({ kind: "invoke", cmd: "vault_status", args: {} });

// Posts the message to the handler of the main frame or of a new frame, and
// answers the reply read as JSON (a short one comes as [byte length, words…]).
const postScript = `const [message, inFrame] = args;
  let target = window;
  if (inFrame) {
    const frame = document.createElement("iframe");
    document.body.append(frame);
    target = frame.contentWindow;
  }
  const reply = await target.webkit.messageHandlers.ipc.postMessage(message);
  if (!Array.isArray(reply)) return JSON.parse(reply);
  const words = Int32Array.from(reply);
  return JSON.parse(new TextDecoder().decode(new Uint8Array(words.buffer, 4, words[0])));`;

// Wraps every method a bridge could reach for while sending, calls the bridge,
// and answers how many calls the wrappers saw while it sent (the page's own
// work at other times is not counted) and what the bridge answered.
const wrapScript = `let seen = 0;
  let sending = false;
  const handler = window.webkit.messageHandlers.ipc;
  const wrap = (owner, name) => {
    const original = owner[name];
    try {
      Object.defineProperty(owner, name, { configurable: true, writable: true, value: function (...args) { if (sending) seen++; return original.apply(this, args); } });
    } catch {}
  };
  wrap(Object.getPrototypeOf(handler), "postMessage");
  wrap(handler, "postMessage");
  wrap(TextEncoder.prototype, "encode");
  wrap(TextEncoder.prototype, "encodeInto");
  for (const name of ["slice", "from", "fill", "map", "push"]) wrap(Array.prototype, name);
  wrap(Array, "from");
  wrap(Int32Array, "from");
  for (const name of ["fill", "set", "slice", "subarray"]) wrap(Object.getPrototypeOf(Uint8Array.prototype), name);
  const typedArray = Object.getPrototypeOf(Uint8Array.prototype);
  for (const name of ["buffer", "length", "byteLength"]) {
    const getter = Object.getOwnPropertyDescriptor(typedArray, name).get;
    Object.defineProperty(typedArray, name, { configurable: true, get() { if (sending) seen++; return getter.call(this); } });
  }
  sending = true;
  const answer = window.__CORVANE__.invoke("vault_status");
  sending = false;
  const status = await answer;
  return { seen, exists: status.exists };`;

describe("the window's IPC handler", () => {
  it("keeps its messages from a page script that wraps what they pass through", async () => {
    const { session } = appWindow();
    expect(await session.executeAsync(wrapScript)).toEqual({ seen: 0, exists: false });
  });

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
