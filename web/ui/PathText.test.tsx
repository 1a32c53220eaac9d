// @vitest-environment happy-dom
import { render } from "@testing-library/react";
import { describe, expect, test } from "vitest";
import { PathText } from "./PathText";

describe("PathText", () => {
  test.each([
    ["/home/asha/.local/share/app.corvane.desktop", ["/", "home/", "asha/", ".local/", "share/", "app.corvane.desktop"]],
    ["C:\\Users\\asha\\Corvane", ["C:\\", "Users\\", "asha\\", "Corvane"]],
    ["/data/", ["/", "data/"]],
    ["ledger.db", ["ledger.db"]],
  ])("%s may wrap only after its separators", (path, pieces) => {
    const { container } = render(<PathText path={path} />);
    const shown = container.firstElementChild!;
    expect(shown.textContent).toBe(path);
    // Each break opportunity stands right after a separator, none inside a name.
    const runs = [...shown.childNodes].reduce<string[]>((all, node) => (node.nodeName === "WBR" ? [...all, ""] : [...all.slice(0, -1), (all.at(-1) ?? "") + node.textContent]), [""]);
    expect(runs).toEqual(pieces);
  });
});
