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
