import { describe, expect, it } from "vitest";
import { movedItem } from "./menuKeys";

const items = ["Whole family", "Arjun", "Meera", "Manage members…"];

describe("movedItem", () => {
  it.each([
    ["Arjun", "ArrowDown", "Meera"],
    ["Manage members…", "ArrowDown", "Whole family"],
    ["Arjun", "ArrowUp", "Whole family"],
    ["Whole family", "ArrowUp", "Manage members…"],
    ["Meera", "Home", "Whole family"],
    ["Arjun", "End", "Manage members…"],
    // Focus not on an item yet (still on the menu): Down starts at the top, Up at the bottom.
    [null, "ArrowDown", "Whole family"],
    [null, "ArrowUp", "Manage members…"],
    ["Arjun", "Enter", null],
    ["Arjun", "a", null],
  ])("from %s, %s goes to %s", (from, key, to) => {
    expect(movedItem(items, from, key)).toBe(to);
  });

  it("moves nowhere in a menu without items", () => {
    expect(movedItem([], null, "ArrowDown")).toBeNull();
  });
});
