import { type RefObject, useEffect, useRef } from "react";
import { handOverOpener, isTopModal, openerHandedOver, pushModal } from "./modalStack";
import { focusPageHeading } from "./pageHeading";
import { keepTabInside } from "./tabStops";

/**
 * What makes an open dialog modal, for the keyboard and for screen readers:
 * while it is the newest open dialog, Escape calls `onClose` and Tab and
 * Shift+Tab go round inside `dialog`; everything beside `root` (its element
 * under the body) is inert; focus moves into the dialog unless a field in it
 * took focus itself; and when it closes, focus goes back to the control that
 * opened it, or to the page's heading when that control is gone. A dialog
 * that replaces another in one flow (a type picker, then the form) keeps the
 * focus its first field took, and focus goes back to what opened the flow
 * when the last dialog of it closes.
 */
export function useModal(root: RefObject<HTMLElement | null>, dialog: RefObject<HTMLElement | null>, onClose: () => void): void {
  // Read while the dialog first renders: before a field inside takes focus
  // (autoFocus runs as the dialog mounts, before any effect of it).
  const opener = useRef(document.activeElement);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  useEffect(() => {
    const token = Symbol("modal");
    const pop = pushModal(token, root.current!);
    const box = dialog.current!;
    if (!opener.current?.isConnected) opener.current = openerHandedOver() ?? opener.current;
    if (!box.contains(document.activeElement)) box.focus();
    const onKey = (event: KeyboardEvent) => {
      if (!isTopModal(token)) return;
      if (event.key === "Escape") {
        event.preventDefault();
        closeRef.current();
      } else if (event.key === "Tab") {
        keepTabInside(box, event);
      }
    };
    window.addEventListener("keydown", onKey);
    return () => {
      window.removeEventListener("keydown", onKey);
      pop();
      handOverOpener(opener.current);
      // A dialog that follows this one mounted in the same render and its first field took focus: it keeps it.
      const focused = document.activeElement;
      const taken = focused instanceof HTMLElement && focused !== document.body && focused.isConnected && !box.contains(focused);
      if (!taken) giveFocusBack(opener.current);
    };
  }, [root, dialog]);
}

function giveFocusBack(opener: Element | null): void {
  if (opener instanceof HTMLElement && opener !== document.body && opener.isConnected) {
    opener.focus({ preventScroll: true });
    if (document.activeElement === opener) return;
  }
  focusPageHeading();
}
