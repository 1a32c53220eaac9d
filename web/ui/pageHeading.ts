/**
 * Puts focus on the page's level-1 heading, made focusable for it (but kept
 * out of the Tab order): where focus goes when a page opens, and when the
 * control that opened a dialog is gone by the time the dialog closes.
 * Gives false when the page has no heading yet.
 */
export function focusPageHeading(): boolean {
  const heading = document.querySelector<HTMLElement>("main h1");
  if (!heading) return false;
  if (!heading.hasAttribute("tabindex")) heading.tabIndex = -1;
  heading.focus({ preventScroll: true });
  return document.activeElement === heading;
}

let headingTakesFocusOnArrival = false;

/**
 * The next page to open takes focus on its heading even if it is the
 * first: called as the vault screens give way to the app, whose first page
 * would otherwise leave focus on nothing (the form that held it is gone).
 */
export function focusHeadingOnArrival(): void {
  headingTakesFocusOnArrival = true;
}

/** Whether focusHeadingOnArrival was asked for since the last call. */
export function takeHeadingFocusOnArrival(): boolean {
  const asked = headingTakesFocusOnArrival;
  headingTakesFocusOnArrival = false;
  return asked;
}
