import { describe, expect, test } from "vitest";
import { resultKeyTarget } from "./resultKeys";

describe("the keys of a search box and its results", () => {
  test.each([
    { where: "the box", at: -1, key: "ArrowDown", count: 3, target: 0 },
    { where: "the box", at: -1, key: "ArrowUp", count: 3, target: null },
    { where: "the box", at: -1, key: "Escape", count: 3, target: null },
    { where: "the box, nothing found", at: -1, key: "ArrowDown", count: 0, target: null },
    { where: "a result", at: 0, key: "ArrowDown", count: 3, target: 1 },
    { where: "the last result", at: 2, key: "ArrowDown", count: 3, target: 2 },
    { where: "a result", at: 2, key: "ArrowUp", count: 3, target: 1 },
    { where: "the first result", at: 0, key: "ArrowUp", count: 3, target: "box" },
    { where: "a result", at: 1, key: "Home", count: 3, target: 0 },
    { where: "a result", at: 1, key: "End", count: 3, target: 2 },
    { where: "a result", at: 1, key: "Escape", count: 3, target: "box" },
    { where: "a result", at: 1, key: "Enter", count: 3, target: null },
    { where: "a result", at: 1, key: "a", count: 3, target: null },
  ])("$key in $where ($count found) goes to $target", ({ at, key, count, target }) => expect(resultKeyTarget(at, count, key)).toBe(target));
});
