import type { ReactNode } from "react";
import { Button, Modal, useConfirm } from "../../ui";
import { DialogError } from "../property/DialogError";

type LoanEntryDialogProps = {
  title: string;
  saveLabel: string;
  saving: boolean;
  error: string | null;
  /** Lines showing what the entry would change, under the fields. */
  preview?: readonly string[];
  /** Asked before deleting; Delete is offered only with `onDelete`, for an entry already recorded. */
  deleteQuestion: string;
  onDelete?: () => void;
  /** Checked before the question; false keeps the entry without asking (the dialog shows why). */
  canDelete?: () => boolean;
  width?: number;
  onSave: () => void;
  onClose: () => void;
  children: ReactNode;
};

/** The frame of a dialog recording one of the loan's entries: its fields in a form that saves on Enter, Delete, Cancel and Save. */
export function LoanEntryDialog({ title, saveLabel, saving, error, preview = [], deleteQuestion, onDelete, canDelete, width = 520, onSave, onClose, children }: LoanEntryDialogProps) {
  const confirm = useConfirm();
  const remove = async () => {
    if (!onDelete || (canDelete && !canDelete())) return;
    if (await confirm({ title: deleteQuestion, confirm: "Delete", danger: true })) onDelete();
  };
  return (
    <Modal
      open
      onClose={onClose}
      title={title}
      width={width}
      footer={
        <>
          {onDelete && (
            <Button variant="danger" className="mr-auto" onClick={() => void remove()}>
              Delete
            </Button>
          )}
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={saving} onClick={onSave}>
            {saveLabel}
          </Button>
        </>
      }
    >
      <form
        className="flex flex-col gap-3"
        onSubmit={(event) => {
          event.preventDefault();
          onSave();
        }}
      >
        {children}
        {preview.length > 0 && (
          <ul className="rounded-lg bg-soft px-3 py-2 text-[12.5px] text-ink-2">
            {preview.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        )}
        <DialogError error={error} />
      </form>
    </Modal>
  );
}
