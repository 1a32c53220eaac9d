// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ConfirmFn, ToastFn } from "./feedbackContext";
import { ToastProvider } from "./ToastProvider";
import { useConfirm } from "./useConfirm";
import { useToast } from "./useToast";

let toast: ToastFn;
let confirm: ConfirmFn;

function Grab() {
  toast = useToast();
  confirm = useConfirm();
  return null;
}

function renderProvider() {
  render(
    <ToastProvider>
      <Grab />
    </ToastProvider>,
  );
}

afterEach(cleanup);

describe("toasts", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const region = () => document.querySelector('[aria-live="polite"]');
  // The stack on screen, top to bottom.
  const shown = () => [...(region()?.firstElementChild?.children ?? [])].map((node) => node.textContent);

  it("keep an ok toast 3.5 s and an error 7 s, the later one below", () => {
    renderProvider();
    act(() => {
      toast("Saved");
      toast("Could not save", "err");
    });
    expect(shown()).toEqual(["Saved", "Could not save"]);
    expect(screen.getByRole("alert").textContent).toBe("Could not save");

    act(() => vi.advanceTimersByTime(3_499));
    expect(shown()).toEqual(["Saved", "Could not save"]);
    act(() => vi.advanceTimersByTime(1));
    expect(shown()).toEqual(["Could not save"]);
    act(() => vi.advanceTimersByTime(3_499));
    expect(shown()).toEqual(["Could not save"]);
    act(() => vi.advanceTimersByTime(1));
    expect(shown()).toEqual([]);
  });

  it("puts each toast into a live region that stood empty in the page before it", () => {
    renderProvider();
    const live = region();
    expect(live?.textContent).toBe("");
    act(() => toast("Saved"));
    expect(region()).toBe(live);
    expect(live?.textContent).toBe("Saved");
  });

  it("stops its timers when it goes", () => {
    renderProvider();
    act(() => toast("Saved"));
    cleanup();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("confirm", () => {
  it.each([
    ["the confirm button", () => fireEvent.click(screen.getByRole("button", { name: "Delete" })), true],
    ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" })), false],
    ["the close button", () => fireEvent.click(screen.getByRole("button", { name: "Close" })), false],
    ["Escape", () => fireEvent.keyDown(window, { key: "Escape" }), false],
    ["a press on the backdrop", () => fireEvent.mouseDown(screen.getByRole("dialog").parentElement!), false],
  ])("answers %s with %s and closes", async (_, answer, expected) => {
    renderProvider();
    let reply!: Promise<boolean>;
    act(() => {
      reply = confirm({ title: "Delete this deposit?", body: "Its terms go too.", confirm: "Delete", danger: true });
    });
    expect(screen.getByRole("dialog", { name: "Delete this deposit?" })).toBeTruthy();
    expect(screen.getByText("Its terms go too.")).toBeTruthy();
    act(answer);
    await expect(reply).resolves.toBe(expected);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("labels its button Confirm unless told otherwise", async () => {
    renderProvider();
    let reply!: Promise<boolean>;
    act(() => {
      reply = confirm({ title: "Go on?" });
    });
    act(() => fireEvent.click(screen.getByRole("button", { name: "Confirm" })));
    await expect(reply).resolves.toBe(true);
  });

  it("answers an open question with no when a second one is asked", async () => {
    renderProvider();
    let first!: Promise<boolean>;
    let second!: Promise<boolean>;
    act(() => {
      first = confirm({ title: "First?" });
    });
    act(() => {
      second = confirm({ title: "Second?" });
    });
    await expect(first).resolves.toBe(false);
    expect(screen.getByRole("dialog", { name: "Second?" })).toBeTruthy();
    act(() => fireEvent.click(screen.getByRole("button", { name: "Confirm" })));
    await expect(second).resolves.toBe(true);
  });
});
