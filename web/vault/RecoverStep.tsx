import { Button, Field, Form, Input, SubmitButton } from "../ui";
import { NewPasswordFields } from "./NewPasswordFields";
import type { PasswordFields } from "./passwordFields";
import { StepFrame } from "./StepFrame";

type RecoverStepProps = {
  fields: PasswordFields;
  recoveryKey: string;
  setRecoveryKey: (text: string) => void;
  busy: boolean;
  error: string | null;
  onRecover: () => Promise<void>;
  onBack: () => void;
  onStartOver: () => void;
};

export function RecoverStep({ fields, recoveryKey, setRecoveryKey, busy, error, onRecover, onBack, onStartOver }: RecoverStepProps) {
  return (
    <StepFrame
      title="Reset with recovery key"
      text="Enter the 32-character key from your printout, then choose a new password."
    >
      <Form className="flex flex-col gap-4" onSubmit={onRecover}>
        <Field label="Recovery key">
          {/* Shown in capitals but sent as typed: the native side normalises it. */}
          <Input
            className="font-mono uppercase"
            placeholder="XXXX-XXXX-XXXX-…"
            autoComplete="off"
            spellCheck={false}
            autoFocus
            value={recoveryKey}
            onChange={(event) => setRecoveryKey(event.target.value)}
          />
        </Field>
        <NewPasswordFields fields={fields} label="New password" repeatLabel="Repeat new password" error={error} />
        <SubmitButton loading={busy} className="w-full">
          Reset and unlock
        </SubmitButton>
      </Form>
      <div className="mt-5 flex flex-wrap items-center justify-between gap-2">
        <Button variant="link" size="sm" onClick={onBack}>
          Back
        </Button>
        <Button variant="link" size="sm" onClick={onStartOver}>
          No recovery key? Start a new ledger
        </Button>
      </div>
    </StepFrame>
  );
}
