import { X } from "lucide-react";
import { type ReactNode, useId, useRef } from "react";
import { createPortal } from "react-dom";
import { useModal } from "./useModal";

export type ModalProps = {
  open: boolean;
  onClose: () => void;
  title?: ReactNode;
  children?: ReactNode;
  footer?: ReactNode;
  width?: number;
};

export function Modal({ open, onClose, title, children, footer, width = 560 }: ModalProps) {
  if (!open) return null;
  return createPortal(
    <OpenModal onClose={onClose} title={title} footer={footer} width={width}>
      {children}
    </OpenModal>,
    document.body,
  );
}

function OpenModal({ onClose, title, children, footer, width }: Omit<ModalProps, "open"> & { width: number }) {
  const titleId = useId();
  const rootRef = useRef<HTMLDivElement>(null);
  const dialogRef = useRef<HTMLDivElement>(null);
  useModal(rootRef, dialogRef, onClose);

  const titled = typeof title === "string" || typeof title === "number";
  return (
    <div
      ref={rootRef}
      className="fixed inset-0 z-50 overflow-y-auto bg-scrim px-4 pb-8"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialogRef}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titled ? titleId : undefined}
        tabIndex={-1}
        className="enter mx-auto mt-[6vh] flex w-full flex-col rounded-xl border border-border bg-surface shadow-2xl outline-none"
        style={{ maxWidth: width }}
      >
        <div className="flex items-center justify-between gap-3 border-b border-line py-3 pr-3 pl-5">
          <h2 id={titleId} className="min-w-0 text-[16px] font-semibold text-ink">
            {title}
          </h2>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="flex size-8 shrink-0 cursor-pointer items-center justify-center rounded-md text-muted hover:bg-soft hover:text-ink"
          >
            <X size={17} aria-hidden="true" />
          </button>
        </div>
        <div className="px-5 py-4">{children}</div>
        {footer != null && (
          <div className="flex flex-wrap items-center justify-end gap-2 rounded-b-xl border-t border-line bg-sunken px-5 py-3">{footer}</div>
        )}
      </div>
    </div>
  );
}
