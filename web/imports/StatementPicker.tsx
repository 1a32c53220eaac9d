// The drop area with its hidden file input, and the password form of a locked PDF.
import { Upload } from "lucide-react";
import { useRef, useState } from "react";
import { Button, Field, Input, joinClasses, Loading } from "../ui";
import { ACCEPTED_FILES } from "./importFile";
import { ErrorLine } from "./PreviewParts";

export function StatementPicker({
  title,
  onFile,
  askPassword,
  busy,
  error,
  onPassword,
  onCancel,
}: {
  title: string;
  onFile: (file: File) => void;
  askPassword: boolean;
  busy: boolean;
  error: string | null;
  onPassword: (password: string) => void;
  /** Stops reading the chosen file. */
  onCancel: () => void;
}) {
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);
  const [password, setPassword] = useState("");

  return (
    <div className="flex flex-col gap-3">
      <input
        ref={input}
        type="file"
        hidden
        accept={ACCEPTED_FILES}
        aria-label="Statement file"
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = "";
          if (file) {
            setPassword("");
            onFile(file);
          }
        }}
      />
      <button
        type="button"
        onClick={() => input.current?.click()}
        onDragOver={(event) => {
          event.preventDefault();
          setOver(true);
        }}
        onDragLeave={() => setOver(false)}
        onDrop={(event) => {
          event.preventDefault();
          setOver(false);
          const file = event.dataTransfer.files[0];
          if (file) {
            setPassword("");
            onFile(file);
          }
        }}
        className={joinClasses(
          "flex cursor-pointer flex-col items-center gap-2 rounded-xl border-2 border-dashed px-6 py-10 text-center transition-colors",
          over ? "border-primary bg-soft" : "border-control bg-surface hover:bg-sunken",
        )}
      >
        <Upload size={26} aria-hidden className="text-primary" />
        <span className="text-[15px] font-semibold text-ink">{title}</span>
        <span className="text-[12.5px] text-muted">
          CAS from CAMS · KFintech · NSDL · CDSL (PDF) · NPS from Protean (PDF or CSV) · FD list from your bank (Excel or CSV; PDF for HDFC)
        </span>
      </button>
      {askPassword && (
        <form
          className="flex items-end gap-2"
          onSubmit={(event) => {
            event.preventDefault();
            onPassword(password);
          }}
        >
          <Field label="PDF password" className="w-72">
            <Input type="password" autoFocus autoComplete="off" value={password} onChange={(event) => setPassword(event.target.value)} />
          </Field>
          <Button type="submit" variant="primary" loading={busy}>
            Open
          </Button>
        </form>
      )}
      {busy && !askPassword && (
        <div className="flex items-center justify-center gap-3">
          <Loading label="Reading statement…" />
          <Button onClick={onCancel}>Cancel</Button>
        </div>
      )}
      <ErrorLine error={error} />
    </div>
  );
}
