import { Lock } from "lucide-react";
import { useState } from "react";
import { Button, joinClasses, useToast } from "../../ui";
import { driveStatusLine, useAppContext, useDriveStatus, usePortfolio } from "../../app";
import { errorMessage } from "../../data";
import { backupLine, pricesLine } from "./footerLines";

export function SidebarFooter() {
  const { lock } = useAppContext();
  const portfolio = usePortfolio().data;
  const drive = useDriveStatus().data;
  const toast = useToast();
  const [locking, setLocking] = useState(false);
  const backup = backupLine(drive ? driveStatusLine(drive) : null, portfolio?.raw.settings);

  const lockNow = () => {
    setLocking(true);
    // On success this component is gone with the whole app; only a failure comes back here.
    lock().catch((error: unknown) => {
      setLocking(false);
      toast(errorMessage(error), "err");
    });
  };

  return (
    <div className="mt-auto flex flex-col gap-1 border-t border-side-2 pt-3 text-[11.5px] text-side-muted">
      <p className="flex items-center gap-1.5">
        <Lock size={12} aria-hidden="true" />
        Encrypted on this device
      </p>
      <p className={joinClasses("truncate", backup.warn && "font-medium text-side-ink")} title={backup.text}>
        {backup.text}
      </p>
      <p className="truncate">{pricesLine(portfolio?.p.pricesUpdatedAt)}</p>
      <Button
        size="sm"
        variant="ghost"
        loading={locking}
        onClick={lockNow}
        className="mt-2 w-full border-side-2! text-side-ink! hover:bg-side-2!"
      >
        Lock now
      </Button>
    </div>
  );
}
