import { type RefObject, useCallback, useLayoutEffect, useState } from "react";
import { useFieldControl } from "./fieldContext";

type Validatable = HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement;

export type Refusal = {
  /** The sentence on screen now, for a control outside a Field (inside one, the Field shows it). */
  ownMessage: string | null;
  /** Whether the sentence is on screen now, in the Field or on the control's own line. */
  showing: boolean;
  /** Puts the refusal on screen: the form's submit found it (`onInvalid`), or the control's own commit did. */
  show: () => void;
  /** Takes it off screen: the input changed. */
  hide: () => void;
};

/**
 * Ties what a control refuses to its form through the browser's own
 * constraint validation: the element's custom validity is the refusal (empty
 * when none), so `form.checkValidity()` in the kit's form turns a submit away
 * and fires `invalid` on every refusing control; the control passes `show` as
 * its `onInvalid`. The sentence stays off screen until then, and goes again
 * as soon as the input changes (`hide`), while the element stays invalid
 * until the text is one the control accepts.
 */
export function useRefusal(element: RefObject<Validatable | null>, refusal: string | null): Refusal {
  const [shown, setShown] = useState(false);
  // Every render, before any event can reach the form: a submit right after a keystroke sees the refusal of that keystroke.
  useLayoutEffect(() => {
    element.current?.setCustomValidity(refusal ?? "");
  });
  const message = shown ? refusal : null;
  const ownMessage = useFieldMessage(message);
  const show = useCallback(() => setShown(true), []);
  const hide = useCallback(() => setShown(false), []);
  return { ownMessage, showing: message !== null, show, hide };
}

/** Hands `message` to the enclosing Field to show in place of its hint; without a Field, gives it back for the control to show. */
export function useFieldMessage(message: string | null): string | null {
  const report = useFieldControl()?.report;
  useLayoutEffect(() => {
    if (!report) return;
    report(message);
    return () => report(null);
  }, [report, message]);
  return report ? null : message;
}
