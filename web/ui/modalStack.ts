// The open modals, oldest first. Only the newest one answers Escape and Tab:
// with a confirm dialog over an edit dialog, one Escape must close the confirm
// and keep what was typed in the dialog below. While any is open, everything
// beside the newest one's root in the body is inert: no Tab, click or screen
// reader reaches the page (or the dialog) behind it.
type OpenModal = { token: symbol; root: HTMLElement };

const openModals: OpenModal[] = [];
// What this stack made inert, so that what was inert before stays so.
const madeInert = new Set<Element>();

/** Marks a modal open, its `root` a child of the body; gives back the function that marks it closed. */
export function pushModal(token: symbol, root: HTMLElement): () => void {
  openModals.push({ token, root });
  holdBackground();
  return () => {
    const at = openModals.findLastIndex((open) => open.token === token);
    if (at >= 0) openModals.splice(at, 1);
    holdBackground();
  };
}

export function isTopModal(token: symbol): boolean {
  return openModals[openModals.length - 1]?.token === token;
}

/** Marks an element that stays reachable behind every modal: a live region that must still be heard. */
export const OUTSIDE_MODALS = "data-outside-modals";

function holdBackground(): void {
  const top = openModals[openModals.length - 1]?.root;
  for (const element of madeInert) {
    if (element === top || !top) {
      element.removeAttribute("inert");
      madeInert.delete(element);
    }
  }
  if (!top) return;
  for (const child of Array.from(document.body.children)) {
    if (child === top || child.hasAttribute(OUTSIDE_MODALS) || child.hasAttribute("inert")) continue;
    child.setAttribute("inert", "");
    madeInert.add(child);
  }
}

// The opener of the dialog that closed last, for a dialog that follows it in
// the same render (a picker's next step): that one was opened from a control
// of the closed dialog, which is gone, so focus goes back at the end of the
// flow to what opened its first dialog. Kept only until the render is over.
let handedOver: { opener: Element | null } | null = null;

export function handOverOpener(opener: Element | null): void {
  const handing = { opener };
  handedOver = handing;
  queueMicrotask(() => {
    if (handedOver === handing) handedOver = null;
  });
}

/** The opener a dialog that just closed handed over, if any. */
export function openerHandedOver(): Element | null {
  return handedOver?.opener ?? null;
}
