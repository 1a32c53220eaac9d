import { afterEach, describe, expect, it, vi } from "vitest";
import { storedBasis } from "./basis";
import { storeMemberId, storedMemberId } from "./memberStore";

function stubStorage(initial: Record<string, string>) {
  const values = new Map(Object.entries(initial));
  vi.stubGlobal("localStorage", {
    getItem: (key: string) => values.get(key) ?? null,
    setItem: (key: string, value: string) => values.set(key, value),
  });
  return values;
}

afterEach(() => vi.unstubAllGlobals());

describe("storedMemberId", () => {
  it.each<[string, Record<string, string>, number | null]>([
    ["nothing stored", {}, null],
    ["a stored id", { "corvane.member": "4" }, 4],
    ["the former key while the new one is absent", { "nolt.member": "3" }, 3],
    ["an empty new key over the former one", { "corvane.member": "", "nolt.member": "3" }, null],
    ["the new key over the former one", { "corvane.member": "2", "nolt.member": "3" }, 2],
    ["0", { "corvane.member": "0" }, null],
    ["a non-number", { "corvane.member": "abc" }, null],
    ["a non-number in the former key", { "nolt.member": "x1" }, null],
  ])("%s", (_, stored, expected) => {
    stubStorage(stored);
    expect(storedMemberId()).toBe(expected);
  });

  it("writes only the new key, empty for the whole family", () => {
    const values = stubStorage({ "nolt.member": "3" });
    expect(storedMemberId()).toBe(3);
    expect(values.has("corvane.member")).toBe(false);
    storeMemberId(5);
    expect(values.get("corvane.member")).toBe("5");
    storeMemberId(null);
    expect(values.get("corvane.member")).toBe("");
    expect(values.get("nolt.member")).toBe("3");
  });
});

describe("storedBasis", () => {
  it.each<[string | undefined, string]>([
    [undefined, "fy"],
    ["calendar", "calendar"],
    ["fy", "fy"],
    ["Calendar", "fy"],
    ["", "fy"],
  ])("%s reads as %s", (stored, expected) => {
    stubStorage(stored === undefined ? {} : { "corvane.basis": stored });
    expect(storedBasis()).toBe(expected);
  });
});
