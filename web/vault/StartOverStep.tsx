import { Button, Field, Form, Input, SubmitButton } from "../ui";
import { Points, StepFrame } from "./StepFrame";
import { startOverConfirmed } from "./vaultChecks";

type StartOverStepProps = {
  confirmation: string;
  setConfirmation: (text: string) => void;
  busy: boolean;
  error: string | null;
  onStartOver: () => Promise<void>;
  onBack: () => void;
};

export function StartOverStep({ confirmation, setConfirmation, busy, error, onStartOver, onBack }: StartOverStepProps) {
  return (
    <StepFrame
      title="Start a new ledger"
      text="Without the password or the recovery key, nobody can open this ledger, including us. You can set it aside and start again with an empty one."
    >
      <Points
        items={[
          "The current ledger and its documents are moved, still encrypted, into a backup folder on this computer. Nothing is deleted.",
          "If you remember the password later, that ledger can be put back.",
          "A backup made with a password you remember (a file or Google Drive) can be restored into the new ledger.",
        ]}
      />
      <Form className="flex flex-col gap-4" onSubmit={onStartOver}>
        <Field label="Type START OVER to confirm" error={error}>
          <Input
            placeholder="START OVER"
            autoComplete="off"
            autoFocus
            value={confirmation}
            onChange={(event) => setConfirmation(event.target.value)}
          />
        </Field>
        <SubmitButton variant="danger" loading={busy} disabled={!startOverConfirmed(confirmation)} className="w-full">
          Set it aside and start new
        </SubmitButton>
      </Form>
      <div className="mt-5">
        <Button variant="link" size="sm" onClick={onBack}>
          Back
        </Button>
      </div>
    </StepFrame>
  );
}
