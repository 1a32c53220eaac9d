// The vault screens, and what the family and settings pages share with them.
export { VaultScreen } from "./VaultScreen";
export { type LedgerSetup, readLedgerSetup, resumeStep } from "./firstRunResume";
export { DriveBackupsTable } from "./DriveBackupsTable";
export { SETUP_STEPS, type SetupStep, type VaultStep } from "./setupSteps";
export { MEMBER_COLOURS, memberColour, RELATIONS, type Relation } from "./memberChoices";
