// Where a key moves focus in a search box and its list of results, as the
// listbox pattern has it: Down from the box to the first result, Down and Up
// among the results (Up from the first back to the box), Home and End to the
// ends, Escape back to the box. Enter is the result's own: it is a button.

/** "box", the index of the result to focus, or null when the key is not the list's. `at` is -1 in the box. */
export function resultKeyTarget(at: number, count: number, key: string): number | "box" | null {
  if (count === 0) return null;
  if (at < 0) return key === "ArrowDown" ? 0 : null;
  switch (key) {
    case "ArrowDown":
      return Math.min(at + 1, count - 1);
    case "ArrowUp":
      return at === 0 ? "box" : at - 1;
    case "Home":
      return 0;
    case "End":
      return count - 1;
    case "Escape":
      return "box";
    default:
      return null;
  }
}
