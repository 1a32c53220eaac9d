import type { DriveBackupFile } from "../data";
import { Button } from "../ui";
import { DriveBackupsTable } from "./DriveBackupsTable";
import { ErrorLine, Points, StepFrame } from "./StepFrame";

type DriveStepProps = {
  ledgerHere: boolean;
  files: DriveBackupFile[] | null;
  /** The id of the backup being restored. */
  restoring: string | null;
  busy: boolean;
  error: string | null;
  onSignIn: () => void;
  onRestore: (file: DriveBackupFile) => void;
  /** Stops the restore under way; nothing on this computer is changed. */
  onStop: () => void;
  /** Also stops a restore under way first. */
  onBack: () => void;
};

function GoogleMark() {
  return (
    <svg viewBox="0 0 18 18" width="15" height="15" aria-hidden="true">
      <path fill="#4285F4" d="M17.64 9.2c0-.64-.06-1.25-.16-1.84H9v3.48h4.84a4.14 4.14 0 0 1-1.8 2.72v2.26h2.92c1.7-1.57 2.68-3.88 2.68-6.62z" />
      <path fill="#34A853" d="M9 18c2.43 0 4.47-.8 5.96-2.18l-2.92-2.26c-.8.54-1.84.86-3.04.86-2.34 0-4.32-1.58-5.03-3.7H.96v2.33A9 9 0 0 0 9 18z" />
      <path fill="#FBBC05" d="M3.97 10.72a5.4 5.4 0 0 1 0-3.44V4.95H.96a9 9 0 0 0 0 8.1l3.01-2.33z" />
      <path fill="#EA4335" d="M9 3.58c1.32 0 2.5.46 3.44 1.35l2.58-2.58A9 9 0 0 0 .96 4.95l3.01 2.33C4.68 5.16 6.66 3.58 9 3.58z" />
    </svg>
  );
}

export function DriveStep({ ledgerHere, files, restoring, busy, error, onSignIn, onRestore, onStop, onBack }: DriveStepProps) {
  return (
    <StepFrame title="Restore from Google Drive" text="Sign in to the Google account your backups are in, then pick one.">
      <Points
        items={[
          `It replaces the ledger on this computer${
            ledgerHere ? ". The current one is moved, still encrypted, into a backup folder. Nothing is deleted." : "."
          }`,
          "The restored ledger opens with the password it had when the backup was made, or with its recovery key.",
          "This computer stays connected, so its backups continue in the same Drive.",
        ]}
      />
      <ErrorLine error={error} />
      {files === null ? (
        <div>
          <Button variant="outline" loading={busy} className="w-full" onClick={onSignIn}>
            {!busy && <GoogleMark />} Sign in with Google
          </Button>
          {busy && <p className="mt-2 text-center text-[12.5px] text-muted">Finish signing in in your browser…</p>}
        </div>
      ) : (
        <div className="max-h-[320px] overflow-y-auto rounded-lg border border-border">
          <DriveBackupsTable files={files} onRestore={onRestore} busy={restoring} />
        </div>
      )}
      {restoring !== null && (
        <p role="status" className="mt-3 flex items-center justify-between gap-3 text-[12.5px] text-muted">
          Downloading the backup from Google Drive…
          <Button variant="link" size="sm" onClick={onStop}>
            Cancel
          </Button>
        </p>
      )}
      <div className="mt-5">
        <Button variant="link" size="sm" onClick={onBack}>
          Back
        </Button>
      </div>
    </StepFrame>
  );
}
