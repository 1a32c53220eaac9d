import { useQueryClient } from "@tanstack/react-query";
import { Cloud } from "lucide-react";
import { useEffect, useState } from "react";
import { ACCESS_REMOVED, driveStatusLine, queryKeys, useAppContext, useDriveStatus, useInvalidateAll } from "../app";
import { api, errorMessage, setSetting, type DriveBackupFile, type DriveStatus } from "../data";
import { Badge, Button, Card, Switch, joinClasses, useConfirm, useToast } from "../ui";
import { DriveBackupsTable } from "../vault";
import { BACKUP_LOCKED_FIRST, backupFailureText, backupWasCutOff, forgetBackupCutOff } from "./backupCutOff";
import { CardTitle } from "./CardTitle";
import { DriveClientFields, type DriveClient } from "./DriveClientFields";
import type { SettingsCopy } from "./useSettings";

// The busy key of a Drive action: one of these, or the id of a file being restored.
type DriveAction = "connect" | "backup" | "list" | "disconnect" | "auto";

/** Backups to the app's private folder in the user's Google Drive. */
export function DriveBackupCard({ settings }: { settings: SettingsCopy }) {
  const status = useDriveStatus();
  const client = useQueryClient();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const [busy, setBusy] = useState<DriveAction | string | null>(null);
  const [files, setFiles] = useState<DriveBackupFile[] | null>(null);

  /** Runs one action under its busy key; a failure is toasted with the native text. */
  const run = async (key: DriveAction | string, action: () => Promise<void>) => {
    setBusy(key);
    try {
      await action();
    } catch (error) {
      const text = key === "backup" ? await backupFailureText("drive", error) : errorMessage(error);
      if (text !== null) toast(text, "err");
    } finally {
      setBusy(null);
      await client.invalidateQueries({ queryKey: queryKeys.driveStatus });
    }
  };

  const connected = status.data?.connected ?? false;
  return (
    <Card
      title={<CardTitle icon={Cloud}>Google Drive backup</CardTitle>}
      right={<Badge tone={connected ? "soft" : "outline"}>{connected ? "Connected" : "Not connected"}</Badge>}
      pad
    >
      <p className="text-[13px] text-ink-2">
        Backups go to Corvane's private app folder in <em>your</em> Google Drive, already encrypted. Google can't read them, and
        Corvane can't see your other files.
      </p>
      {status.data &&
        (connected ? (
          <ConnectedDrive
            status={status.data}
            busy={busy}
            files={files}
            run={run}
            onFiles={setFiles}
            invalidateAll={invalidateAll}
          />
        ) : (
          <DisconnectedDrive status={status.data} settings={settings} busy={busy} run={run} invalidateAll={invalidateAll} />
        ))}
    </Card>
  );
}

type Run = (key: DriveAction | string, action: () => Promise<void>) => Promise<void>;

type ConnectedDriveProps = {
  status: DriveStatus;
  busy: string | null;
  files: DriveBackupFile[] | null;
  run: Run;
  onFiles: (files: DriveBackupFile[] | null) => void;
  invalidateAll: () => Promise<void>;
};

function ConnectedDrive({ status, busy, files, run, onFiles, invalidateAll }: ConnectedDriveProps) {
  const { lock } = useAppContext();
  const confirm = useConfirm();
  const toast = useToast();
  const [cutOff, setCutOff] = useState(() => backupWasCutOff("drive"));
  const line = driveStatusLine(status);
  const note = cutOff
    ? { text: BACKUP_LOCKED_FIRST, warn: true }
    : status.last_error
      ? { text: status.last_error, warn: true }
      : line
        ? { text: line.text, warn: line.tone === "warn" }
        : null;

  const backUp = () =>
    run("backup", async () => {
      forgetBackupCutOff("drive");
      setCutOff(false);
      await api.driveBackup();
      await invalidateAll();
      toast("Backed up to Google Drive");
      onFiles(await api.driveList());
    });
  const list = () => run("list", async () => onFiles(await api.driveList()));
  const disconnect = async () => {
    const sure = await confirm({
      title: "Disconnect Google Drive?",
      body: "Corvane's access to your Drive is removed and backups stop until you connect again. Backups already in Drive stay there.",
      confirm: "Disconnect",
      danger: true,
    });
    if (!sure) return;
    await run("disconnect", async () => {
      await api.driveDisconnect();
      onFiles(null);
      await invalidateAll();
      toast("Google Drive disconnected");
    });
  };
  const restore = async (file: DriveBackupFile) => {
    const sure = await confirm({
      title: "Restore this backup?",
      body: "Your current data is moved aside (not deleted) and Corvane locks. Unlock with the password that was in use when the backup was made, or your recovery key.",
      confirm: "Restore",
      danger: true,
    });
    if (!sure) return;
    let restored = false;
    await run(file.id, async () => {
      await api.driveRestore(file.id);
      restored = true;
    });
    if (!restored) return;
    toast("Restored. Unlock to continue.");
    await lock();
  };

  const fixedKeys: (string | null)[] = ["connect", "backup", "list", "disconnect", "auto", null];
  return (
    <>
      <div className="mt-4 flex items-center justify-between gap-4 rounded-lg border border-line bg-sunken px-3 py-2.5">
        <div className="min-w-0 text-[13px]">
          {status.account && <div className="truncate font-semibold text-ink">{status.account}</div>}
          {note && <div className={joinClasses("mt-0.5", note.warn ? "text-warning" : "text-muted")}>{note.text}</div>}
        </div>
        <div className="flex shrink-0 items-center gap-2 text-[13px] text-ink-2">
          Back up after every change
          <Switch
            checked={status.auto}
            label="Back up after every change"
            disabled={busy === "auto"}
            onChange={(on) => void run("auto", () => setSetting("gdrive_auto", on ? "1" : "0"))}
          />
        </div>
      </div>
      <div className="mt-4 flex flex-wrap gap-2">
        <Button variant="primary" loading={busy === "backup" || status.busy} onClick={() => void backUp()}>
          Back up now
        </Button>
        <Button loading={busy === "list"} onClick={() => void list()}>
          {files ? "Refresh list" : "Show backups"}
        </Button>
        <Button variant="ghost" loading={busy === "disconnect"} onClick={() => void disconnect()}>
          Disconnect
        </Button>
      </div>
      <p className="mt-3 text-[12px] text-muted">
        {status.auto
          ? "Every change is backed up a couple of minutes after you stop editing (at most every 10 minutes). "
          : "Automatic backup is off: use Back up now. "}
        Kept: the newest 20, one a day for a month, one a month for a year.
      </p>
      {files && (
        <div className="mt-3">
          <DriveBackupsTable files={files} onRestore={(file) => void restore(file)} busy={fixedKeys.includes(busy) ? null : busy} />
        </div>
      )}
    </>
  );
}

type DisconnectedDriveProps = {
  status: DriveStatus;
  settings: SettingsCopy;
  busy: string | null;
  run: Run;
  invalidateAll: () => Promise<void>;
};

function DisconnectedDrive({ status, settings, busy, run, invalidateAll }: DisconnectedDriveProps) {
  const toast = useToast();
  const storedId = settings.stored.gdrive_client_id ?? "";
  const storedSecret = settings.stored.gdrive_client_secret ?? "";
  const [ownClient, setOwnClient] = useState<DriveClient>({ open: storedId !== "", clientId: storedId, secret: storedSecret });
  // The fields follow the stored client when it changes.
  useEffect(() => setOwnClient((now) => ({ ...now, clientId: storedId, secret: storedSecret })), [storedId, storedSecret]);

  const canConnect = status.built_in || ownClient.clientId.trim() !== "";
  const connect = () =>
    run("connect", async () => {
      // Closed fields leave a stored client as it is.
      if (ownClient.open) {
        await setSetting("gdrive_client_id", ownClient.clientId.trim() || null);
        await setSetting("gdrive_client_secret", ownClient.secret.trim() || null);
      }
      await api.driveConnect();
      await invalidateAll();
      toast("Google Drive connected. The first backup starts in a minute.");
    });
  // Google took the access away: nothing to revoke, only the warning to end.
  const disconnect = () =>
    run("disconnect", async () => {
      await api.driveDisconnect();
      toast("Google Drive disconnected");
    });

  return (
    <>
      {status.access_removed && (
        <p className="mt-4 rounded-lg border border-line bg-sunken px-3 py-2.5 text-[13px] text-warning">{ACCESS_REMOVED}</p>
      )}
      <div className="mt-4 flex flex-wrap items-center gap-3">
        <Button variant="primary" disabled={!canConnect} loading={busy === "connect"} onClick={() => void connect()}>
          Connect Google Drive
        </Button>
        {status.access_removed && (
          <Button variant="ghost" loading={busy === "disconnect"} onClick={() => void disconnect()}>
            Disconnect
          </Button>
        )}
        {busy === "connect" && <span className="text-[13px] text-muted">Finish signing in in your browser…</span>}
      </div>
      {!canConnect && (
        <p className="mt-3 text-[12.5px] text-warning">This copy has no built-in Google sign-in. Add your own Google client under Advanced.</p>
      )}
      <DriveClientFields client={ownClient} onChange={setOwnClient} />
    </>
  );
}
