import { type ChangeEvent, type FormEvent, type Ref, useId, useMemo, useRef } from "react";
import { useFieldControl } from "./fieldContext";
import { joinClasses } from "./joinClasses";
import { mergeRefs } from "./mergeRefs";
import { useRefusal } from "./useRefusal";

type Validatable = HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement;

type ControlOptions<T extends Validatable> = {
  id?: string;
  ref?: Ref<T>;
  /** What the control refuses now, or null. */
  refusal: string | null;
  required?: string;
  invalid?: boolean;
  onChange?: (event: ChangeEvent<T>) => void;
  onInvalid?: (event: FormEvent<T>) => void;
};

/**
 * The wiring every refusing kit control shares (Input, TextArea, Select):
 * its id and description from the Field, its refusal tied to the form, the
 * sentence hidden as the input changes. Gives the element's props, whether it
 * shows as invalid, and the sentence (with its id) for a control outside a Field.
 */
export function useRefusingControl<T extends Validatable>({ id, ref, refusal, required, invalid = false, onChange, onInvalid }: ControlOptions<T>) {
  const field = useFieldControl();
  const element = useRef<T>(null);
  const setRef = useMemo(() => mergeRefs(element, ref), [ref]);
  const ownId = useId();
  const { ownMessage, showing, show, hide } = useRefusal(element, refusal);
  const shownInvalid = invalid || showing || !!field?.invalid;
  return {
    shownInvalid,
    ownId,
    ownMessage,
    controlProps: {
      ref: setRef,
      id: id ?? field?.id,
      "aria-describedby": joinClasses(field?.describedBy, ownMessage && ownId) || undefined,
      "aria-invalid": shownInvalid || undefined,
      "aria-required": required ? true : undefined,
      onChange: (event: ChangeEvent<T>) => {
        hide();
        onChange?.(event);
      },
      onInvalid: (event: FormEvent<T>) => {
        show();
        onInvalid?.(event);
      },
    },
  };
}

/** What a text control refuses: an empty text by `required`, any other by `check`. */
export function textRefusal(value: unknown, required?: string, check?: (text: string) => string | null): string | null {
  const text = value == null ? "" : String(value);
  return text.trim() === "" ? (required ?? null) : (check?.(text) ?? null);
}
