import { HardDriveDownload } from "lucide-react";
import { useState } from "react";
import { useAppContext, useInvalidateAll } from "../app";
import { api, errorMessage, openDialog, saveDialog } from "../data";
import { today } from "../format";
import { Button, Card, useConfirm, useToast } from "../ui";
import { BACKUP_LOCKED_FIRST, backupFailureText, backupWasCutOff, forgetBackupCutOff } from "./backupCutOff";
import { BACKUP_FILTERS } from "./backupFilter";
import { CardTitle } from "./CardTitle";
import { backupFileName, backupSavedText } from "./settingTexts";

/** A backup archive saved to, or restored from, a file the user picks. */
export function BackupFileCard() {
  const [saving, setSaving] = useState(false);
  const [restoring, setRestoring] = useState(false);
  const [cutOff, setCutOff] = useState(() => backupWasCutOff("file"));
  const { lock } = useAppContext();
  const invalidateAll = useInvalidateAll();
  const confirm = useConfirm();
  const toast = useToast();

  const save = async () => {
    setSaving(true);
    forgetBackupCutOff("file");
    setCutOff(false);
    try {
      const path = await saveDialog({ title: "Save backup", defaultPath: backupFileName(today()), filters: BACKUP_FILTERS });
      if (path === null) return;
      const size = await api.backupLocal(path);
      await invalidateAll();
      toast(backupSavedText(size));
    } catch (error) {
      const text = await backupFailureText("file", error);
      if (text !== null) toast(text, "err");
    } finally {
      setSaving(false);
    }
  };

  const restore = async () => {
    try {
      const path = await openDialog({ multiple: false, title: "Choose a backup", filters: BACKUP_FILTERS });
      if (path === null) return;
      const sure = await confirm({
        title: "Restore from this file?",
        body: "Your current data is moved aside (not deleted) and Corvane locks.",
        confirm: "Restore",
        danger: true,
      });
      if (!sure) return;
      setRestoring(true);
      await api.restoreLocal(path);
    } catch (error) {
      toast(errorMessage(error), "err");
      setRestoring(false);
      return;
    }
    toast("Restored. Unlock to continue.");
    await lock();
  };

  return (
    <Card title={<CardTitle icon={HardDriveDownload}>Backup file</CardTitle>} pad>
      <p className="text-[13px] text-ink-2">
        Save an encrypted backup to a USB drive or any folder. Restoring needs the password that was in use when it was made (or the
        recovery key).
      </p>
      <div className="mt-4 flex flex-wrap gap-2">
        <Button variant="primary" loading={saving} onClick={() => void save()}>
          Save backup…
        </Button>
        <Button loading={restoring} onClick={() => void restore()}>
          Restore…
        </Button>
      </div>
      {cutOff && (
        <p role="status" className="mt-3 text-[12.5px] text-warning">
          {BACKUP_LOCKED_FIRST}
        </p>
      )}
    </Card>
  );
}
