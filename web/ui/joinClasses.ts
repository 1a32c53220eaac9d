/** Class lists for components: falsy entries are dropped, the rest joined by single spaces. */
export function joinClasses(...classes: Array<string | false | null | undefined | 0>): string {
  return classes.filter(Boolean).join(" ");
}
