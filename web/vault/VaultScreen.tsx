import { useRef, useState } from "react";
import { api, dbBatch, type DriveBackupFile, errorMessage, openDialog } from "../data";
import { BrandMark } from "../ui/BrandMark";
import { focusHeadingOnArrival, joinClasses, useConfirm, useToast } from "../ui";
import { CreateStep } from "./CreateStep";
import { DriveStep } from "./DriveStep";
import { familySetup, type PersonRow } from "./familySetup";
import { FamilyStep } from "./FamilyStep";
import { RecoverStep } from "./RecoverStep";
import { RecoveryKeyStep } from "./RecoveryKeyStep";
import { RestoreStep } from "./RestoreStep";
import type { VaultStep } from "./setupSteps";
import { StartOverStep } from "./StartOverStep";
import { UnlockStep } from "./UnlockStep";
import { useVaultAction } from "./useVaultAction";
import { useVaultFocus } from "./useVaultFocus";
import { EncryptionNote, VaultAside } from "./VaultAside";
import { newPasswordError, passwordsMatchError, startOverConfirmed } from "./vaultChecks";

type VaultScreenProps = {
  /** A ledger is on this device. */
  exists: boolean;
  /** Asks the gate to read the vault's status again; the step's button stays busy until the gate has. */
  onUnlocked: () => Promise<void> | void;
  /** The step to open at: by default unlock when a ledger exists, else create. */
  startAt?: VaultStep;
};

const RESTORED = "Backup restored. Unlock it with the password it was made with.";
// The native side's answers to the first unlock of a restored ledger that
// does not open: the ledger it replaced is back, or there was none.
const UNREADABLE_PUT_BACK =
  "That backup could not be read, so the ledger it replaced has been put back. Unlock it with its own password.";
const UNREADABLE_SET_ASIDE =
  "That backup could not be read, so it has been set aside. Start a new ledger or restore another backup.";

/**
 * The whole page while the ledger is absent or locked. Secrets live only in
 * this component's state and are emptied as soon as a command has used them;
 * the rest goes with the component when the gate unmounts it.
 */
export function VaultScreen({ exists, onUnlocked, startAt }: VaultScreenProps) {
  const [step, setStep] = useState<VaultStep>(startAt ?? (exists ? "unlock" : "create"));
  // Whether a ledger is on this device now: starting over removes it, a
  // create or restore brings one, without the gate reading the status again.
  const [ledgerHere, setLedgerHere] = useState(exists);
  const [password, setPassword] = useState("");
  const [repeat, setRepeat] = useState("");
  const [typedKey, setTypedKey] = useState("");
  const [shownKey, setShownKey] = useState<string | null>(null);
  const [confirmation, setConfirmation] = useState("");
  // Where start over put the old ledger, and where a restore put the one it replaced.
  const [setAside, setSetAside] = useState<string | null>(null);
  const [replaced, setReplaced] = useState<string | null>(null);
  const [driveFiles, setDriveFiles] = useState<DriveBackupFile[] | null>(null);
  const [restoring, setRestoring] = useState<string | null>(null);
  const { busy, error, setError, run } = useVaultAction();
  const toast = useToast();
  const confirm = useConfirm();
  // Back pressed while a Drive restore runs: once it has stopped, go back.
  const leaveWhenStopped = useRef(false);
  const card = useRef<HTMLDivElement>(null);
  useVaultFocus(card, step, error);

  const fields = { password, setPassword, repeat, setRepeat };
  const clearPasswords = () => {
    setPassword("");
    setRepeat("");
  };
  const go = (next: VaultStep) => {
    setError(null);
    setStep(next);
  };
  // Focus was in the form that goes with these screens: the app's page takes it.
  const enterApp = () => {
    focusHeadingOnArrival();
    return onUnlocked();
  };

  // A restored ledger that did not open has been swapped back out: the
  // screens follow what is on this computer now, and the error says why.
  const unlocking = async (attempt: Promise<unknown>) => {
    try {
      await attempt;
    } catch (thrown) {
      const message = errorMessage(thrown);
      if (message === UNREADABLE_PUT_BACK || message === UNREADABLE_SET_ASIDE) setReplaced(null);
      if (message === UNREADABLE_SET_ASIDE) {
        clearPasswords();
        setLedgerHere(false);
        setStep("create");
      }
      throw thrown;
    }
  };

  const unlock = () =>
    run(async () => {
      await unlocking(api.unlock(password));
      clearPasswords();
      await enterApp();
    });

  const recover = () =>
    run(async () => {
      const mismatch = passwordsMatchError(password, repeat);
      if (mismatch) throw new Error(mismatch);
      await unlocking(api.recover(typedKey, password));
      setTypedKey("");
      clearPasswords();
      toast("Password reset. Your ledger is unlocked.");
      await enterApp();
    });

  const startOver = () =>
    run(async () => {
      if (!startOverConfirmed(confirmation)) throw new Error("Type START OVER to confirm");
      setSetAside(await api.startOver());
      setLedgerHere(false);
      setConfirmation("");
      clearPasswords();
      setStep("create");
    });

  const create = () =>
    run(async () => {
      const problem = newPasswordError(password, repeat);
      if (problem) throw new Error(problem);
      const key = await api.create(password);
      clearPasswords();
      setLedgerHere(true);
      setShownKey(key);
      setStep("recovery-key");
    });

  const saveFamily = (familyName: string, people: PersonRow[]) =>
    run(async () => {
      const setup = familySetup(familyName, people);
      if ("error" in setup) throw new Error(setup.error);
      await dbBatch(setup.statements);
      await enterApp();
    });

  // The first folder told is the one that holds the ledger this screen began with.
  const afterRestore = (folder: string | null) => {
    if (replaced === null && folder !== null) setReplaced(folder);
    setLedgerHere(true);
    clearPasswords();
    toast(RESTORED);
    setStep("unlock");
  };

  const restoreFile = () =>
    run(async () => {
      const path = await openDialog({ filters: [{ name: "Corvane backup", extensions: ["zip"] }] });
      if (!path) return;
      afterRestore(await api.restoreLocal(path));
    });

  const signIn = () =>
    run(async () => {
      await api.driveConnect();
      setDriveFiles(await api.driveList());
    });

  const driveBack: VaultStep = ledgerHere ? "unlock" : "create";

  const restoreDrive = async (file: DriveBackupFile) => {
    const sure =
      !ledgerHere ||
      (await confirm({
        title: "Restore this backup?",
        body: "The ledger on this computer is moved aside (not deleted). Unlock with the password that was in use when the backup was made, or your recovery key.",
        confirm: "Restore",
        danger: true,
      }));
    if (!sure) return;
    await run(async () => {
      setRestoring(file.id);
      try {
        // A restore that had begun replacing the ledger when it was stopped
        // finishes, and is told as restored.
        afterRestore(await api.driveRestore(file.id));
      } catch (thrown) {
        if (!leaveWhenStopped.current) throw thrown;
        go(driveBack);
      } finally {
        leaveWhenStopped.current = false;
        setRestoring(null);
      }
    });
  };

  const stopDriveRestore = () => void api.driveRestoreCancel().catch(() => undefined);
  const leaveDrive = () => {
    if (restoring === null) return go(driveBack);
    leaveWhenStopped.current = true;
    stopDriveRestore();
  };

  const content = (() => {
    switch (step) {
      case "unlock":
        return (
          <UnlockStep
            fields={fields}
            replaced={replaced}
            busy={busy}
            error={error}
            onUnlock={unlock}
            onRecover={() => {
              setPassword("");
              go("recover");
            }}
            onStartOver={() => {
              setConfirmation("");
              go("start-over");
            }}
            onDrive={() => go("drive")}
            onFile={() => go("restore")}
          />
        );
      case "recover":
        return (
          <RecoverStep
            fields={fields}
            recoveryKey={typedKey}
            setRecoveryKey={setTypedKey}
            busy={busy}
            error={error}
            onRecover={recover}
            onBack={() => go("unlock")}
            onStartOver={() => {
              setConfirmation("");
              go("start-over");
            }}
          />
        );
      case "start-over":
        return (
          <StartOverStep
            confirmation={confirmation}
            setConfirmation={setConfirmation}
            busy={busy}
            error={error}
            onStartOver={startOver}
            onBack={() => go("unlock")}
          />
        );
      case "create":
        return (
          <CreateStep
            fields={fields}
            setAside={setAside}
            busy={busy}
            error={error}
            onCreate={create}
            onDrive={() => go("drive")}
            onFile={restoreFile}
          />
        );
      case "recovery-key":
        return (
          <RecoveryKeyStep
            recoveryKey={shownKey ?? ""}
            onContinue={() => {
              // Shown once: nothing leads back to this step, so the key can go.
              setShownKey(null);
              go("family");
            }}
          />
        );
      case "family":
        return <FamilyStep busy={busy} error={error} onSave={saveFamily} />;
      case "restore":
        return (
          <RestoreStep
            busy={busy}
            error={error}
            onChoose={restoreFile}
            onDrive={() => go("drive")}
            onBack={() => go("unlock")}
          />
        );
      case "drive":
        return (
          <DriveStep
            ledgerHere={ledgerHere}
            files={driveFiles}
            restoring={restoring}
            busy={busy}
            error={error}
            onSignIn={signIn}
            onRestore={(file) => void restoreDrive(file)}
            onStop={stopDriveRestore}
            onBack={leaveDrive}
          />
        );
    }
  })();

  const wide = step === "family" || (step === "drive" && driveFiles !== null);
  return (
    <div className="flex h-full">
      <VaultAside step={step} />
      <main className="flex min-w-0 flex-1 overflow-y-auto">
        <div className={joinClasses("m-auto w-full px-6 py-10", wide ? "max-w-[608px]" : "max-w-[468px]")}>
          <div className="mb-6 md:hidden">
            <BrandMark height={24} />
          </div>
          <div ref={card} className="rounded-xl border border-border bg-surface p-7 shadow-sm">
            {content}
          </div>
          <EncryptionNote className="mt-4 text-muted md:hidden" />
        </div>
      </main>
    </div>
  );
}
