import { CloudDownload } from "lucide-react";
import { Button, Form, SubmitButton } from "../ui";
import { NewPasswordFields } from "./NewPasswordFields";
import type { PasswordFields } from "./passwordFields";
import { FolderNote, StepFrame } from "./StepFrame";

type CreateStepProps = {
  fields: PasswordFields;
  setAside: string | null;
  busy: boolean;
  error: string | null;
  onCreate: () => Promise<void>;
  onDrive: () => void;
  onFile: () => void;
};

export function CreateStep({ fields, setAside, busy, error, onCreate, onDrive, onFile }: CreateStepProps) {
  return (
    <StepFrame
      setupNumber={1}
      title="Set up your family ledger"
      text="Everything is encrypted on this computer with your master password. Nobody, including us, can read it without the password."
    >
      {setAside && <FolderNote lead="Your old ledger is kept, still locked, in " folder={setAside} />}
      <Form className="flex flex-col gap-4" onSubmit={onCreate}>
        <NewPasswordFields
          fields={fields}
          label="Master password"
          hint="At least 8 characters. A short sentence works well."
          repeatLabel="Repeat password"
          error={error}
          autoFocus
        />
        <SubmitButton loading={busy} className="w-full">
          Create encrypted ledger
        </SubmitButton>
      </Form>
      <div className="mt-5 border-t border-line pt-4 text-[13px]">
        <p className="text-muted">Already have a ledger?</p>
        <div className="mt-1.5 flex flex-wrap gap-x-5 gap-y-1">
          <Button variant="link" size="sm" onClick={onDrive}>
            <CloudDownload size={14} aria-hidden="true" /> Restore from Google Drive
          </Button>
          <Button variant="link" size="sm" onClick={onFile} disabled={busy}>
            Restore from a backup file
          </Button>
        </div>
      </div>
    </StepFrame>
  );
}
