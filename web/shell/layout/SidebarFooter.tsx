import { Lock } from "lucide-react";
import { useRef, useState } from "react";
import { Button, joinClasses, useHeightVariable, useToast } from "../../ui";
import { driveStatusLine, useAppContext, useDriveStatus, usePortfolio } from "../../app";
import { errorMessage } from "../../data";
import { backupLine, pricesLine } from "./footerLines";

export function SidebarFooter() {
  const { lock } = useAppContext();
  const portfolio = usePortfolio().data;
  const drive = useDriveStatus();
  const toast = useToast();
  const [locking, setLocking] = useState(false);
  const footer = useRef<HTMLDivElement>(null);
  useHeightVariable(footer, "--sidebar-footer-height");
  // Unknown until Drive has answered; a failed status reads as not connected.
  const driveLine = drive.isPending ? undefined : drive.data ? driveStatusLine(drive.data) : null;
  const backup = backupLine(driveLine, portfolio?.raw.settings);
  const prices = pricesLine(portfolio?.p.pricesUpdatedAt);

  const lockNow = () => {
    setLocking(true);
    // On success this component is gone with the whole app; only a failure comes back here.
    lock().catch((error: unknown) => {
      setLocking(false);
      toast(errorMessage(error), "err");
    });
  };

  return (
    <div ref={footer} className="shrink-0 px-3 pb-4">
      <div className="flex flex-col gap-1 border-t border-side-2 pt-3 text-[11.5px] text-side-muted">
        <p className="flex items-center gap-1.5">
          <Lock size={12} aria-hidden="true" />
          Encrypted on this device
        </p>
        {/* A line not known yet stays empty (holding its place) rather than say something false. */}
        <p className={joinClasses("truncate", backup?.warn && "font-medium text-side-ink")} title={backup?.text}>
          {backup?.text ?? "\u00a0"}
        </p>
        <p className="truncate">{prices ?? "\u00a0"}</p>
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
    </div>
  );
}
