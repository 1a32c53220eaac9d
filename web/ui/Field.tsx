import { type ReactNode, useId, useLayoutEffect, useMemo, useState } from "react";
import { FieldContext } from "./fieldContext";
import { useFormState } from "./formContext";
import { joinClasses } from "./joinClasses";

export type FieldProps = {
  label: ReactNode;
  hint?: ReactNode;
  /** A sentence the page itself puts here; wins over the control's refusal. */
  error?: ReactNode;
  children?: ReactNode;
  className?: string;
  optional?: boolean;
  /**
   * Shows why the form's last submit failed (the text its save threw) here,
   * rather than at the foot of the form: "a failure shows its text under the title".
   */
  showsFailure?: boolean;
};

/**
 * A labelled control with one line below it: the page's `error`, else what
 * the control refuses (once a submit was turned away, or a date field was
 * left with a date it cannot take), else the form's failure when
 * `showsFailure`, else the hint.
 */
export function Field({ label, hint, error, children, className, optional = false, showsFailure = false }: FieldProps) {
  const id = useId();
  const noteId = `${id}-note`;
  const [refusal, report] = useState<string | null>(null);
  const form = useFormState();
  const claimFailure = form?.claimFailure;
  useLayoutEffect(() => (showsFailure && claimFailure ? claimFailure() : undefined), [showsFailure, claimFailure]);
  const pageError = error != null && error !== false && error !== "" ? error : null;
  const shownError = pageError ?? refusal ?? (showsFailure ? (form?.failure ?? null) : null);
  const note = shownError ?? hint;
  const hasError = shownError !== null;
  const control = useMemo(() => ({ id, describedBy: note ? noteId : undefined, invalid: hasError, report }), [id, note, noteId, hasError]);
  return (
    <div className={joinClasses("flex flex-col gap-1.5", className)}>
      <label htmlFor={id} className="text-[13px] font-medium text-ink-2">
        {label}
        {optional && <span className="font-normal text-muted"> (optional)</span>}
      </label>
      <FieldContext.Provider value={control}>{children}</FieldContext.Provider>
      {note ? (
        // A sentence of the page's own (a command's answer: "Wrong password") comes after the user acted, away
        // from the field, and is said at once; the control's refusals are heard as the submit focuses it.
        <div id={noteId} role={pageError !== null ? "alert" : undefined} className={joinClasses("text-[12px]", hasError ? "text-loss" : "text-muted")}>
          {note}
        </div>
      ) : null}
    </div>
  );
}
