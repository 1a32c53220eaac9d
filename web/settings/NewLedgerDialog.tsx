import { useState, type FormEvent } from "react";
import { useAppContext } from "../app";
import { api, errorMessage } from "../data";
import { Button, Field, Input, Modal, useToast } from "../ui";

export function NewLedgerDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const [password, setPassword] = useState("");
  const [understood, setUnderstood] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const { lock } = useAppContext();
  const toast = useToast();

  const close = () => {
    setPassword("");
    setUnderstood(false);
    setError(null);
    onClose();
  };
  const startFresh = async (event?: FormEvent) => {
    event?.preventDefault();
    if (!understood || busy) return;
    if (password === "") {
      setError("Enter your current master password");
      return;
    }
    setBusy(true);
    setError(null);
    let folder: string;
    try {
      folder = await api.reset(password);
    } catch (failure) {
      setError(errorMessage(failure));
      setBusy(false);
      return;
    }
    setBusy(false);
    close();
    toast(`Your previous ledger is saved in ${folder}. Set up the new one.`);
    await lock();
  };

  return (
    <Modal
      open={open}
      onClose={close}
      title="Start a new ledger?"
      width={560}
      footer={
        <>
          <Button variant="ghost" onClick={close}>
            Cancel
          </Button>
          <Button variant="danger" disabled={!understood} loading={busy} onClick={() => void startFresh()}>
            Back up and start fresh
          </Button>
        </>
      }
    >
      <ul className="flex list-disc flex-col gap-1.5 pl-5 text-[13.5px] text-ink-2">
        <li>
          A backup of everything is saved first, next to your data, as <span className="font-mono text-[12.5px]">corvane-backup-before-reset.zip</span>.
        </li>
        <li>The app locks and opens first-run setup: a new password, recovery key and family members.</li>
        <li>
          To go back later, use <strong>Settings → Backup file → Restore</strong> with that backup and your current password.
        </li>
      </ul>
      <form className="mt-5 flex flex-col gap-4" onSubmit={(event) => void startFresh(event)}>
        <Field label="Current master password" error={error}>
          <Input type="password" autoComplete="current-password" autoFocus value={password} onChange={(event) => setPassword(event.target.value)} />
        </Field>
        <label className="flex cursor-pointer items-center gap-2.5 text-[13.5px] text-ink">
          <input type="checkbox" className="size-4 accent-[var(--primary)]" checked={understood} onChange={(event) => setUnderstood(event.target.checked)} />
          I understand this ledger will be put away and the app will start empty.
        </label>
        <button type="submit" hidden />
      </form>
    </Modal>
  );
}
