import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import { OUTSIDE_MODALS } from "./modalStack";

/**
 * Where the toasts stand: a polite live region in the page from the start,
 * so that each toast put into it is heard (many screen readers skip a region
 * that appears with its text already inside; an error toast is an alert of
 * its own). It stays outside what an open dialog makes inert, or a toast
 * shown behind the dialog would go unheard.
 */
export function ToastRegion({ children }: { children: ReactNode }) {
  return createPortal(
    <div aria-live="polite" {...{ [OUTSIDE_MODALS]: "" }}>
      {children}
    </div>,
    document.body,
  );
}
