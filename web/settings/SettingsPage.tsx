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
      {/* Columns rather than a grid: each card follows the one above it, whatever their heights. The
          space below a card is padding of its own box, which a column break cannot cut off. */}
      <div className="columns-1 gap-5 min-[1100px]:columns-2">
        {[
          <GeneralCard key="general" settings={settings} />,
          <PricesCard key="prices" settings={settings} />,
          <GrowthClassesCard key="growth" settings={settings} />,
          <DriveBackupCard key="drive" settings={settings} />,
          <BackupFileCard key="file" />,
          <SecurityCard key="security" />,
          <NewLedgerCard key="new-ledger" />,
        ].map((card) => (
          <div key={card.key} className="break-inside-avoid pb-5">
            {card}
          </div>
        ))}
      </div>
    </div>
  );
}
