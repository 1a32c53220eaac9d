// A small client of the W3C WebDriver HTTP API, enough to drive the app's
// window through WebKitWebDriver.
import { waitFor } from "./processes";

type Reply = { value: unknown };

export type WindowRect = { x: number; y: number; width: number; height: number };

/** A page element as WebDriver names it; `execute` answers one for a returned DOM element. */
export type ElementRef = { "element-6066-11e4-a52e-4f735466cecf": string };
const elementId = (element: ElementRef) => element["element-6066-11e4-a52e-4f735466cecf"];

const SHIFT = "\uE008";

// Whether an element can take a click now, by Playwright's rule: brought into
// view, its box has stayed put for two animation frames, and nothing covers
// its centre. WebDriver clicks the point where the element was when it looked;
// on a page still settling (a card above it filled in as its data came) the
// click lands on whatever has moved there, and is lost.
const actionableScript = `const element = arguments[0];
  element.scrollIntoView({ block: "center", inline: "center" });
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  const box = () => JSON.stringify(element.getBoundingClientRect());
  for (let still = 0, last = box(); still < 2; ) {
    await frame();
    const now = box();
    still = now === last ? still + 1 : 0;
    last = now;
  }
  const area = element.getBoundingClientRect();
  const top = document.elementFromPoint(area.x + area.width / 2, area.y + area.height / 2);
  return top !== null && (top === element || element.contains(top));`;

export class WebDriverSession {
  private constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  /** Starts a session on the driver at `base` (http://127.0.0.1:PORT). */
  static async create(base: string, capabilities: Record<string, unknown>): Promise<WebDriverSession> {
    const value = (await send(base, "POST", "/session", { capabilities: { alwaysMatch: capabilities } })) as {
      sessionId: string;
    };
    return new WebDriverSession(base, value.sessionId);
  }

  private command(method: string, path: string, body?: unknown): Promise<unknown> {
    return send(this.base, method, `/session/${this.id}${path}`, body);
  }

  url = () => this.command("GET", "/url") as Promise<string>;
  title = () => this.command("GET", "/title") as Promise<string>;
  windowRect = () => this.command("GET", "/window/rect") as Promise<WindowRect>;
  setWindowSize = (width: number, height: number) => this.command("POST", "/window/rect", { width, height }) as Promise<WindowRect>;
  close = () => this.command("DELETE", "");

  /** Types `text` into the element with real key events, as a person would. */
  type = (element: ElementRef, text: string) => this.command("POST", `/element/${elementId(element)}/value`, { text });
  /** Clicks the element once it can take the click (see actionableScript). */
  click = async (element: ElementRef) => {
    await waitFor("the element to settle where a click reaches it", async () =>
      (await this.executeAsync<boolean>(actionableScript, [element])) ? true : undefined,
    );
    return this.command("POST", `/element/${elementId(element)}/click`, {});
  };

  /**
   * Presses keys with real key events at whatever has focus, one after the
   * other; a key given with `shift` is pressed with Shift held. The W3C key
   * codes: Tab "\uE004", Enter "\uE007", Escape "\uE00C".
   */
  pressKeys = (keys: readonly (string | { key: string; shift: true })[]) =>
    this.command("POST", "/actions", {
      actions: [
        {
          type: "key",
          id: "keyboard",
          actions: keys.flatMap((each) => {
            const key = typeof each === "string" ? each : each.key;
            const press = [{ type: "keyDown", value: key }, { type: "keyUp", value: key }];
            return typeof each === "string" ? press : [{ type: "keyDown", value: SHIFT }, ...press, { type: "keyUp", value: SHIFT }];
          }),
        },
      ],
    });

  /** Runs `script` as a function body in the page and answers its result. */
  execute<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.command("POST", "/execute/sync", { script, args }) as Promise<T>;
  }

  /** Like execute, for a promise: `script` is the body of an async function. */
  executeAsync<T>(script: string, args: unknown[] = []): Promise<T> {
    const wrapped = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${script} })(...Array.from(arguments).slice(0, -1)).then(done, (e) => done({ thrown: String(e) }));`;
    return this.command("POST", "/execute/async", { script: wrapped, args }) as Promise<T>;
  }
}

async function send(base: string, method: string, path: string, body?: unknown): Promise<unknown> {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json; charset=utf-8" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const reply = (await response.json()) as Reply;
  if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${response.status} ${JSON.stringify(reply.value)}`);
  return reply.value;
}
