import { CloudDownload, FileArchive } from "lucide-react";
import { Button, Field, Form, Input, SubmitButton } from "../ui";
import type { PasswordFields } from "./passwordFields";
import { FolderNote, StepFrame } from "./StepFrame";

type UnlockStepProps = {
  fields: PasswordFields;
  /** Where a restore put the ledger it replaced. */
  replaced: string | null;
  busy: boolean;
  error: string | null;
  onUnlock: () => Promise<void>;
  onRecover: () => void;
  onStartOver: () => void;
  onDrive: () => void;
  onFile: () => void;
};

export function UnlockStep({ fields, replaced, busy, error, onUnlock, onRecover, onStartOver, onDrive, onFile }: UnlockStepProps) {
  return (
    <StepFrame title="Welcome back" text="Enter your master password to unlock the family ledger.">
      {replaced && (
        <FolderNote
          lead="Backup restored. Use the password it was made with. The ledger it replaced is kept, still locked, in "
          folder={replaced}
        />
      )}
      <Form className="flex flex-col gap-4" onSubmit={onUnlock}>
        <Field label="Master password" error={error}>
          <Input
            type="password"
            autoComplete="current-password"
            autoFocus
            value={fields.password}
            onChange={(event) => fields.setPassword(event.target.value)}
          />
        </Field>
        <SubmitButton loading={busy} className="w-full">
          Unlock
        </SubmitButton>
      </Form>
      <div className="mt-5 flex flex-col items-start gap-1.5 text-[13px]">
        <Button variant="link" size="sm" onClick={onRecover}>
          Forgot it? Use your recovery key
        </Button>
        <Button variant="link" size="sm" onClick={onStartOver}>
          No password or key? Start a new ledger
        </Button>
      </div>
      <div className="mt-5 flex flex-wrap gap-2 border-t border-line pt-4">
        <Button size="sm" variant="ghost" onClick={onDrive}>
          <CloudDownload size={14} aria-hidden="true" /> Restore from Google Drive
        </Button>
        <Button size="sm" variant="ghost" onClick={onFile}>
          <FileArchive size={14} aria-hidden="true" /> From a backup file
        </Button>
      </div>
    </StepFrame>
  );
}
