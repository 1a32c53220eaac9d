import { useState } from "react";
import { useAppContext } from "../app";
import { api } from "../data";
import { Field, FormDialog, Input, useToast } from "../ui";

/** Backs this ledger up, puts it away and locks into first-run setup; the native refusal shows under the password. */
export function NewLedgerDialog({ onClose }: { onClose: () => void }) {
  const [password, setPassword] = useState("");
  const [understood, setUnderstood] = useState(false);
  const { lock } = useAppContext();
  const toast = useToast();

  const startFresh = async () => {
    const folder = await api.reset(password);
    onClose();
    toast(`Your previous ledger is saved in ${folder}. Set up the new one.`);
    await lock();
  };

  return (
    <FormDialog
      title="Start a new ledger?"
      submitLabel="Back up and start fresh"
      submitVariant="danger"
      submitDisabled={!understood}
      className="flex flex-col gap-4"
      onSubmit={startFresh}
      onClose={onClose}
    >
      <ul className="mb-1 flex list-disc flex-col gap-1.5 pl-5 text-[13.5px] text-ink-2">
        <li>
          A backup of everything is saved first, next to your data, as <span className="font-mono text-[12.5px]">corvane-backup-before-reset.zip</span>.
        </li>
        <li>The app locks and opens first-run setup: a new password, recovery key and family members.</li>
        <li>
          To go back later, use <strong>Settings → Backup file → Restore</strong> with that backup and your current password.
        </li>
      </ul>
      <Field label="Current master password" showsFailure>
        <Input
          type="password"
          autoComplete="current-password"
          autoFocus
          required="Enter your current master password"
          value={password}
          onChange={(event) => setPassword(event.target.value)}
        />
      </Field>
      <label className="flex cursor-pointer items-center gap-2.5 text-[13.5px] text-ink">
        <input type="checkbox" className="size-4 accent-[var(--primary)]" checked={understood} onChange={(event) => setUnderstood(event.target.checked)} />
        I understand this ledger will be put away and the app will start empty.
      </label>
    </FormDialog>
  );
}
