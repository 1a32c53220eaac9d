import { createPortal } from "react-dom";
import { OUTSIDE_MODALS } from "./modalStack";
import type { ShownToast } from "./ToastList";

/**
 * What screen readers hear of the toasts. The two live regions stand empty in
 * the page from the start and each toast's text is put into them, since many
 * screen readers skip a region that appears with its text already inside;
 * errors in the assertive one. They stay outside what an open dialog makes
 * inert, or a failure behind the dialog would go unheard.
 */
export function ToastAnnouncer({ toasts }: { toasts: readonly ShownToast[] }) {
  const spoken = (tone: ShownToast["tone"]) =>
    toasts.filter((toast) => toast.tone === tone).map((toast) => <p key={toast.id}>{toast.text}</p>);
  return createPortal(
    <div {...{ [OUTSIDE_MODALS]: "" }} className="sr-only">
      <div role="status">{spoken("ok")}</div>
      <div role="alert">{spoken("err")}</div>
    </div>,
    document.body,
  );
}
