import type { DialogFilter } from "../data";

/** The one file type offered when saving or choosing a backup. */
export const BACKUP_FILTERS: DialogFilter[] = [{ name: "Corvane backup", extensions: ["zip"] }];
