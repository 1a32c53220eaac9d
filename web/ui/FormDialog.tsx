import { Trash2 } from "lucide-react";
import { type ReactNode, useId } from "react";
import { Button } from "./Button";
import { FormContext } from "./formContext";
import { FormFailure } from "./FormFailure";
import { Modal } from "./Modal";
import { SubmitButton } from "./SubmitButton";
import { useConfirm } from "./useConfirm";
import { useFormFrame } from "./useFormFrame";

export type FormDialogProps = {
  title: ReactNode;
  /** The primary button: "Save", "Add member", "Save changes". */
  submitLabel: ReactNode;
  /**
   * The save. Runs once per accepted submit, never while a field refuses;
   * awaited, and the dialog stays busy (a second Enter or click does nothing)
   * until it settles. It closes the dialog itself (`onClose`) when done. What
   * it throws shows at the foot of the form, or in the Field that `showsFailure`.
   */
  onSubmit: () => unknown;
  /** Escape, the close button, a press on the backdrop and Cancel. */
  onClose: () => void;
  /** Offers Delete at the left of the footer: for something already stored. Runs under the same guard as the save. */
  onDelete?: () => unknown;
  /** Asked through the confirm dialog before `onDelete` (confirm button "Delete", danger). */
  deleteQuestion?: { title: string; body?: string };
  /** The primary button's look: "danger" for a save that puts something away. */
  submitVariant?: "primary" | "danger";
  /** While true Save is disabled and a submit does nothing (a box not ticked yet). */
  submitDisabled?: boolean;
  cancelLabel?: ReactNode;
  /** At the left of the footer, beside Delete: a preview of what would be saved, a link to look before saving. */
  aside?: ReactNode;
  width?: number;
  /** The layout of the form holding the fields: "grid grid-cols-2 gap-4" (the default) or "flex flex-col gap-4". */
  className?: string;
  children: ReactNode;
};

/**
 * The one frame of every dialog that saves: a `Modal` whose body is a form of
 * the kit's fields and whose footer is Delete / Cancel / Save.
 *
 *   <FormDialog title="Add income" submitLabel="Save" onClose={onClose}
 *     onSubmit={async () => { await saveIncome(toSave(values)); toast("Income added"); onClose(); }}>
 *     <Field label="Name"><Input required="Give it a name" value={name} onChange={…} /></Field>
 *     <Field label="Amount (₹)"><Input check={amount.check} required="Enter the amount." value={…} onChange={…} /></Field>
 *     <Field label="Received on"><DateInput required="Enter the date." value={…} onChange={…} /></Field>
 *   </FormDialog>
 *
 * What it guarantees, so the page need not: Save and Enter in any text field
 * submit; while any field refuses what it holds, nothing is saved, each field
 * shows its sentence and focus goes to the first; a submit runs once however
 * fast Enter or Save is pressed again; a field's sentence clears as its input
 * changes.
 *
 * Keep an open dialog at one place in the page's tree, or React mounts it
 * afresh and what was typed is lost when the page swaps its loading tree for
 * its loaded one: put it in `PageWithDialog`'s `dialog` slot, with
 * `PageWithDialog` at the root of every return of the page.
 */
export function FormDialog({
  title,
  submitLabel,
  onSubmit,
  onClose,
  onDelete,
  deleteQuestion,
  submitVariant = "primary",
  submitDisabled = false,
  cancelLabel = "Cancel",
  aside,
  width = 560,
  className = "grid grid-cols-2 gap-4",
  children,
}: FormDialogProps) {
  const formId = useId();
  const frame = useFormFrame(onSubmit, submitDisabled);
  const confirm = useConfirm();
  const remove = () =>
    frame.runBeside(async () => {
      if (deleteQuestion && !(await confirm({ ...deleteQuestion, confirm: "Delete", danger: true }))) return;
      await onDelete?.();
    });

  return (
    <FormContext.Provider value={frame.state}>
      <Modal
        open
        onClose={onClose}
        title={title}
        width={width}
        footer={
          <>
            {onDelete && (
              <Button variant="danger" className="mr-auto" disabled={frame.state.pending} onClick={remove}>
                <Trash2 size={14} aria-hidden="true" /> Delete
              </Button>
            )}
            {aside}
            <Button variant="ghost" onClick={onClose}>
              {cancelLabel}
            </Button>
            <SubmitButton form={formId} variant={submitVariant} disabled={submitDisabled}>
              {submitLabel}
            </SubmitButton>
          </>
        }
      >
        <form id={formId} className={className} {...frame.formProps}>
          {children}
          <FormFailure failure={frame.footFailure} />
        </form>
      </Modal>
    </FormContext.Provider>
  );
}
