import { FolderOpen } from "lucide-react";
import { Button } from "../ui";
import { ErrorLine, Points, StepFrame } from "./StepFrame";

type RestoreStepProps = { busy: boolean; error: string | null; onChoose: () => void; onDrive: () => void; onBack: () => void };

export function RestoreStep({ busy, error, onChoose, onDrive, onBack }: RestoreStepProps) {
  return (
    <StepFrame
      title="Restore from a backup"
      text={
        <>
          Pick a Corvane backup file (.zip), made with <strong>Save backup…</strong> in Settings. For a backup in
          Google Drive, use{" "}
          <Button variant="link" size="sm" className="h-auto! p-0! align-baseline text-[13.5px]!" onClick={onDrive}>
            Restore from Google Drive
          </Button>
          .
        </>
      }
    >
      <Points
        items={[
          "It replaces the ledger on this computer. The current one is moved, still encrypted, into a backup folder. Nothing is deleted.",
          "The restored ledger opens with the password it had when the backup was made.",
        ]}
      />
      <ErrorLine error={error} />
      <Button variant="primary" loading={busy} className="w-full" onClick={onChoose}>
        <FolderOpen size={15} aria-hidden="true" /> Choose backup file
      </Button>
      <div className="mt-5">
        <Button variant="link" size="sm" onClick={onBack}>
          Back to unlock
        </Button>
      </div>
    </StepFrame>
  );
}
