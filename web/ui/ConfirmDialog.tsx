import { Button } from "./Button";
import type { ConfirmOptions } from "./feedbackContext";
import { Modal } from "./Modal";

export type ConfirmDialogProps = { options: ConfirmOptions | null; onAnswer: (yes: boolean) => void };

/** The one question dialog behind `useConfirm`. */
export function ConfirmDialog({ options, onAnswer }: ConfirmDialogProps) {
  return (
    <Modal
      open={options != null}
      onClose={() => onAnswer(false)}
      title={options?.title}
      width={440}
      footer={
        <>
          <Button onClick={() => onAnswer(false)}>Cancel</Button>
          <Button variant={options?.danger ? "danger" : "primary"} onClick={() => onAnswer(true)}>
            {options?.confirm || "Confirm"}
          </Button>
        </>
      }
    >
      {options?.body && <p className="m-0 text-[13.5px] text-ink-2">{options.body}</p>}
    </Modal>
  );
}
