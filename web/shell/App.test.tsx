// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { App } from "./App";
import type { Bridge } from "./data/ipc";

function installBridge(invoke: Bridge["invoke"]) {
  window.__CORVANE__ = { invoke, openDialog: async () => null, saveDialog: async () => null };
}

afterEach(() => {
  cleanup();
  delete window.__CORVANE__;
});

describe("App", () => {
  it("shows the outside-the-shell notice without a bridge", () => {
    render(<App />);
    expect(screen.getByText("Corvane runs as a desktop app")).toBeTruthy();
    expect(screen.getByRole("img", { name: "Corvane" })).toBeTruthy();
  });

  it("asks vault_status once and shows its answer", async () => {
    const calls: string[] = [];
    installBridge(async (command) => {
      calls.push(command);
      return { exists: true, unlocked: false, data_dir: "/home/a/.local/share/app.corvane.desktop" };
    });
    render(<App />);
    expect(screen.getByText("Loading")).toBeTruthy();
    expect(await screen.findByText("Ledger locked")).toBeTruthy();
    expect(screen.getByText("/home/a/.local/share/app.corvane.desktop")).toBeTruthy();
    expect(calls).toEqual(["vault_status"]);
  });

  it("treats a failed vault_status as no ledger", async () => {
    installBridge(() => Promise.reject("state poisoned"));
    render(<App />);
    expect(await screen.findByText("No ledger yet")).toBeTruthy();
    expect(screen.getByText("unknown")).toBeTruthy();
  });
});
