/**
 * The item of a menu that a key moves focus to from `current`: Down and Up
 * one item on, round from the ends; Home and End the first and the last.
 * Null for any other key, or a menu without items.
 */
export function movedItem<T>(items: readonly T[], current: unknown, key: string): T | null {
  if (items.length === 0) return null;
  const at = items.indexOf(current as T);
  switch (key) {
    case "ArrowDown":
      return items[(at + 1) % items.length];
    case "ArrowUp":
      return items[at <= 0 ? items.length - 1 : at - 1];
    case "Home":
      return items[0];
    case "End":
      return items[items.length - 1];
    default:
      return null;
  }
}
