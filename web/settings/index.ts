// The settings page and the cards it is made of.
export { SettingsPage } from "./SettingsPage";
export { GrowthClassesCard } from "./GrowthClassesCard";
export { DriveBackupCard } from "./DriveBackupCard";
export { DriveClientFields } from "./DriveClientFields";
export { BackupFileCard } from "./BackupFileCard";
export { SecurityCard } from "./SecurityCard";
export { NewLedgerCard } from "./NewLedgerCard";
export { RefreshPricesButton } from "./RefreshPricesButton";
