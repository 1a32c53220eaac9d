// Where Tab stops inside an element, in the order the browser visits them
// (document order: nothing in the app sets a positive tabindex).
const FOCUSABLE = "a[href], button, input, select, textarea, summary, [tabindex], [contenteditable='true']";

type Control = HTMLElement & { disabled?: boolean; type?: string; name?: string; checked?: boolean; form?: HTMLFormElement | null };

export function tabStops(root: HTMLElement): HTMLElement[] {
  const all = Array.from(root.querySelectorAll<Control>(FOCUSABLE));
  return all.filter((element) => {
    if (element.tabIndex < 0 || element.disabled || element.type === "hidden") return false;
    if (element.closest("[inert]") || !shown(element)) return false;
    // Of a group of radio buttons only the checked one (or the first, when none is) takes a Tab.
    if (element.type === "radio" && element.name) {
      const group = all.filter((other) => other.type === "radio" && other.name === element.name && other.form === element.form);
      const checked = group.find((other) => other.checked);
      return checked ? checked === element : group[0] === element;
    }
    return true;
  });
}

function shown(element: HTMLElement): boolean {
  // Older engines without checkVisibility count everything as shown.
  return typeof element.checkVisibility === "function" ? element.checkVisibility({ visibilityProperty: true }) : true;
}

/**
 * Keeps Tab and Shift+Tab inside `root`: from its last stop Tab goes to the
 * first, from its first (or from `root` itself) Shift+Tab to the last. Any
 * other Tab is left to the browser.
 */
export function keepTabInside(root: HTMLElement, event: KeyboardEvent): void {
  const stops = tabStops(root);
  const active = document.activeElement;
  const inside = active instanceof HTMLElement && root.contains(active);
  let next: HTMLElement | undefined;
  if (stops.length === 0) next = root;
  else if (event.shiftKey && (!inside || active === root || active === stops[0])) next = stops[stops.length - 1];
  else if (!event.shiftKey && (!inside || active === stops[stops.length - 1])) next = stops[0];
  if (!next) return;
  event.preventDefault();
  next.focus();
}
