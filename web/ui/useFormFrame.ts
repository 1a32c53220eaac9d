import { type FormEvent, useCallback, useMemo, useState } from "react";
import { errorMessage } from "../data";
import type { FormState } from "./formContext";
import { useSingleFlight } from "./useSingleFlight";

export type FormFrame = {
  /** For the FormContext around the form and its buttons. */
  state: FormState;
  /** Spread on the `<form>` element. */
  formProps: {
    noValidate: true;
    onSubmit: (event: FormEvent<HTMLFormElement>) => void;
    onChange: () => void;
  };
  /** The failure for the form's foot line: null while a Field shows it instead. */
  footFailure: string | null;
  /** Runs other work of the form (a Delete) under the same guard, its throw shown like a save's. */
  runBeside: (work: () => unknown) => void;
};

/**
 * The submit rules every kit form shares. A submit (the button, Enter, or
 * `requestSubmit`) while one is running does nothing; while `disabled`
 * neither. Otherwise the browser's constraint validation is asked: when any
 * control refuses, every refusing control shows its sentence (`invalid`),
 * focus goes to the first of them, and `onSubmit` is not called. Else
 * `onSubmit` runs; what it throws is shown as the form's failure (at the foot,
 * or in the Field that `showsFailure`). A change of any input clears the failure.
 */
export function useFormFrame(onSubmit: () => unknown, disabled = false): FormFrame {
  const flight = useSingleFlight();
  const [failure, setFailure] = useState<string | null>(null);
  const [claims, setClaims] = useState(0);
  const claimFailure = useCallback(() => {
    setClaims((count) => count + 1);
    return () => setClaims((count) => count - 1);
  }, []);

  const guarded = useCallback(
    (work: () => unknown) => {
      setFailure(null);
      void flight.run(async () => {
        try {
          await work();
        } catch (thrown) {
          setFailure(errorMessage(thrown));
        }
      });
    },
    [flight],
  );

  const submit = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    // A dialog's form sits in a portal: its submit must not reach a form of the page behind it.
    event.stopPropagation();
    if (flight.isRunning() || disabled) return;
    const form = event.currentTarget;
    if (!form.checkValidity()) {
      setFailure(null);
      firstRefusing(form)?.focus();
      return;
    }
    guarded(onSubmit);
  };

  const state = useMemo(() => ({ pending: flight.pending, failure, claimFailure }), [flight.pending, failure, claimFailure]);
  return {
    state,
    formProps: { noValidate: true, onSubmit: submit, onChange: () => setFailure(null) },
    footFailure: claims > 0 ? null : failure,
    runBeside: guarded,
  };
}

type Validated = HTMLElement & { willValidate: boolean; validity: ValidityState };

function firstRefusing(form: HTMLFormElement): HTMLElement | undefined {
  return Array.from(form.elements).find((element): element is Validated => {
    const control = element as Validated;
    return control.willValidate && !control.validity.valid;
  });
}
