import { Badge, Button } from "../ui";
import type { DriveBackupFile } from "../data";
import { DASH, formatDateTime } from "../format";
import { backupSizeText } from "./backupSize";

type DriveBackupsTableProps = {
  /** Newest first, as Drive lists them. */
  files: DriveBackupFile[];
  onRestore: (file: DriveBackupFile) => void;
  /** The id of the file being restored, if any. */
  busy: string | null;
};

export function DriveBackupsTable({ files, onRestore, busy }: DriveBackupsTableProps) {
  if (files.length === 0) return <p className="py-6 text-center text-[13px] text-muted">No backups in this Google Drive yet.</p>;
  return (
    <table className="ledger">
      <thead>
        <tr>
          <th>Made</th>
          <th>Computer</th>
          <th className="r">Size</th>
          <th aria-label="Restore" />
        </tr>
      </thead>
      <tbody>
        {files.map((file, index) => (
          <tr key={file.id}>
            <td>
              <span className="num">{file.createdTime ? formatDateTime(file.createdTime) : file.name}</span>
              {index === 0 && (
                <Badge className="ml-2" tone="soft">
                  newest
                </Badge>
              )}
            </td>
            <td>{file.computer || DASH}</td>
            <td className="r">{backupSizeText(file.size)}</td>
            <td className="r">
              <Button
                size="sm"
                loading={busy === file.id}
                disabled={busy !== null && busy !== file.id}
                onClick={() => onRestore(file)}
              >
                Restore
              </Button>
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
