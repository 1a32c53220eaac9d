import { type ReactNode, useId } from "react";
import { FieldContext } from "./fieldContext";
import { joinClasses } from "./joinClasses";

export type FieldProps = {
  label: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  children?: ReactNode;
  className?: string;
  optional?: boolean;
};

/** A labelled control with its error, or else its hint, below it. */
export function Field({ label, hint, error, children, className, optional = false }: FieldProps) {
  const id = useId();
  const noteId = `${id}-note`;
  const note = error ?? hint;
  const hasError = error != null && error !== false && error !== "";
  return (
    <div className={joinClasses("flex flex-col gap-1.5", className)}>
      <label htmlFor={id} className="text-[13px] font-medium text-ink-2">
        {label}
        {optional && <span className="font-normal text-muted"> (optional)</span>}
      </label>
      <FieldContext.Provider value={{ id, describedBy: note ? noteId : undefined, invalid: hasError }}>
        {children}
      </FieldContext.Provider>
      {note ? (
        <div id={noteId} className={joinClasses("text-[12px]", hasError ? "text-loss" : "text-muted")}>
          {note}
        </div>
      ) : null}
    </div>
  );
}
