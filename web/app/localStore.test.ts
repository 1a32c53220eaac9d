import { afterEach, describe, expect, it, vi } from "vitest";
import { readLocal, writeLocal } from "./localStore";

afterEach(() => vi.unstubAllGlobals());

describe("local storage wrappers", () => {
  it("round-trips a value", () => {
    const values = new Map<string, string>();
    vi.stubGlobal("localStorage", {
      getItem: (key: string) => values.get(key) ?? null,
      setItem: (key: string, value: string) => values.set(key, value),
    });
    writeLocal("corvane.basis", "calendar");
    expect(readLocal("corvane.basis")).toBe("calendar");
    expect(readLocal("corvane.member")).toBeNull();
  });

  it("turns a refusing storage into 'not stored'", () => {
    const refuse = () => {
      throw new Error("SecurityError");
    };
    vi.stubGlobal("localStorage", { getItem: refuse, setItem: refuse });
    expect(() => writeLocal("corvane.theme", "dark")).not.toThrow();
    expect(readLocal("corvane.theme")).toBeNull();
  });

  it("reads nothing where there is no storage at all", () => {
    vi.stubGlobal("localStorage", undefined);
    expect(readLocal("corvane.theme")).toBeNull();
  });
});
