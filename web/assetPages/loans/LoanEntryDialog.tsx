import type { ReactNode } from "react";
import { FormDialog, useConfirm } from "../../ui";

type LoanEntryDialogProps = {
  title: string;
  saveLabel: string;
  /** Lines showing what the entry would change, under the fields; drawn only from values the fields accept. */
  preview?: readonly string[];
  /** Asked before deleting; Delete is offered only with `onDelete`, for an entry already recorded. */
  deleteQuestion: string;
  onDelete?: () => unknown;
  /** Why the entry may not be deleted (shown, nothing asked), or null. */
  deleteRefusal?: string | null;
  width?: number;
  /** The save: runs only when every field accepts what it holds, once per submit; what it throws is shown. */
  onSave: () => unknown;
  onClose: () => void;
  children: ReactNode;
};

/** The frame of a dialog recording one of the loan's entries: the kit's form dialog with the entry's preview under its fields. */
export function LoanEntryDialog({ title, saveLabel, preview = [], deleteQuestion, onDelete, deleteRefusal = null, width = 520, onSave, onClose, children }: LoanEntryDialogProps) {
  const confirm = useConfirm();
  const remove = async () => {
    if (deleteRefusal) throw new Error(deleteRefusal);
    if (await confirm({ title: deleteQuestion, confirm: "Delete", danger: true })) await onDelete?.();
  };
  return (
    <FormDialog
      title={title}
      submitLabel={saveLabel}
      onSubmit={onSave}
      onClose={onClose}
      onDelete={onDelete && remove}
      width={width}
      className="flex flex-col gap-3"
    >
      {children}
      {preview.length > 0 && (
        <ul aria-label="What it changes" className="rounded-lg bg-soft px-3 py-2 text-[12.5px] text-ink-2">
          {preview.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      )}
    </FormDialog>
  );
}
