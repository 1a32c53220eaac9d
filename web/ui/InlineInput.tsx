import { useEffect, useId, useMemo, useRef, useState } from "react";
import { errorMessage } from "../data";
import { controlClasses } from "./controlClasses";
import { useFieldControl } from "./fieldContext";
import type { InputProps } from "./Input";
import { joinClasses } from "./joinClasses";
import { mergeRefs } from "./mergeRefs";
import { OwnMessage } from "./OwnMessage";
import { useFieldMessage } from "./useRefusal";
import { useSingleFlight } from "./useSingleFlight";

export type InlineInputProps = Omit<InputProps, "value" | "defaultValue" | "onChange" | "onBlur" | "onCommit"> & {
  /** The stored text: shown, followed when it changes (unless the field is being edited), and put back after a refusal. */
  value: string;
  /**
   * Saves a changed text the field accepts, when the field is left or Enter
   * is pressed. One at a time: a text left while a save runs is saved after
   * it, and only the last such text. What it throws shows as the field's
   * sentence, the stored text comes back, and a text waiting is not saved.
   */
  onCommit: (text: string) => unknown;
};

/**
 * A field that saves itself when left (a setting, a typed deduction), with
 * the rules of a form: a text it refuses (`required`, `check`) is never
 * saved; its sentence shows and the stored text is put back, and the
 * sentence goes once the input changes. Enter leaves the field.
 */
export function InlineInput({ value, onCommit, required, check, className, id, ref, invalid = false, onFocus, onKeyDown, ...rest }: InlineInputProps) {
  const field = useFieldControl();
  const ownId = useId();
  const element = useRef<HTMLInputElement>(null);
  const setRef = useMemo(() => mergeRefs(element, ref), [ref]);
  const [text, setText] = useState(value);
  const [message, setMessage] = useState<string | null>(null);
  const editing = useRef(false);
  // The text the field last saved, until the stored text follows: a field
  // emptied right after a save, before the stored text has caught up, is a
  // change to save, not the stored text left as it was.
  const saved = useRef(value);
  // The text being saved, and the last text left while it was: typed again
  // during a save, a field saves the later text once the first has landed.
  const sending = useRef<string | null>(null);
  const waiting = useRef<{ text: string; commit: (text: string) => unknown } | null>(null);
  const flight = useSingleFlight();
  const ownMessage = useFieldMessage(message);

  useEffect(() => {
    saved.current = value;
    if (!editing.current) setText(value);
  }, [value]);

  const waitingNow = () => waiting.current;
  const intended = () => waiting.current?.text ?? sending.current ?? saved.current;

  const saveInTurn = (first: string, commit: (text: string) => unknown) =>
    flight.run(async () => {
      let next: { text: string; commit: (text: string) => unknown } | null = { text: first, commit };
      while (next) {
        sending.current = next.text;
        waiting.current = null;
        try {
          await next.commit(next.text);
          saved.current = next.text;
        } catch (thrown) {
          waiting.current = null;
          setMessage(errorMessage(thrown));
          setText(saved.current);
          return;
        } finally {
          sending.current = null;
        }
        // Read through a call: the save awaited above may have set it since it was cleared.
        const later = waitingNow();
        next = later?.text === saved.current ? null : later;
      }
    });

  const leave = () => {
    editing.current = false;
    if (text === intended()) return;
    const refusal = text.trim() === "" ? (required ?? null) : (check?.(text) ?? null);
    if (refusal) {
      setMessage(refusal);
      setText(intended());
      return;
    }
    if (flight.isRunning()) waiting.current = { text, commit: onCommit };
    else void saveInTurn(text, onCommit);
  };

  const shownInvalid = invalid || message !== null || !!field?.invalid;
  return (
    <>
      <input
        ref={setRef}
        id={id ?? field?.id}
        aria-describedby={joinClasses(field?.describedBy, ownMessage && ownId) || undefined}
        aria-invalid={shownInvalid || undefined}
        className={controlClasses(shownInvalid, joinClasses("h-9", className))}
        value={text}
        onFocus={(event) => {
          editing.current = true;
          onFocus?.(event);
        }}
        onChange={(event) => {
          setText(event.target.value);
          setMessage(null);
        }}
        onBlur={leave}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            // Leaving is the one way this field saves; Enter must not also submit a form around it.
            event.preventDefault();
            event.currentTarget.blur();
          }
          onKeyDown?.(event);
        }}
        {...rest}
      />
      <OwnMessage id={ownId} message={ownMessage} />
    </>
  );
}
