import { PageHeader } from "../ui";
import { BackupFileCard } from "./BackupFileCard";
import { DriveBackupCard } from "./DriveBackupCard";
import { GeneralCard } from "./GeneralCard";
import { GrowthClassesCard } from "./GrowthClassesCard";
import { NewLedgerCard } from "./NewLedgerCard";
import { PricesCard } from "./PricesCard";
import { SecurityCard } from "./SecurityCard";
import { useSettings } from "./useSettings";

export function SettingsPage() {
  const settings = useSettings();
  return (
    <div>
      <PageHeader title="Settings">Prices, backups, security, and how dates and rates are worked out.</PageHeader>
      {/* Columns rather than a grid: each card follows the one above it, whatever their heights. */}
      <div className="columns-1 gap-5 min-[1100px]:columns-2 [&>*]:mb-5 [&>*]:break-inside-avoid">
        <GeneralCard settings={settings} />
        <PricesCard settings={settings} />
        <GrowthClassesCard settings={settings} />
        <DriveBackupCard settings={settings} />
        <BackupFileCard />
        <SecurityCard />
        <NewLedgerCard />
      </div>
    </div>
  );
}
