// One method per native command. A command that the running core does not
// know yet rejects with the shell's "Command <name> not found".
import { byteNumbers } from "./byteNumbers";
import { invoke } from "./ipc";
import type {
  DividendsAndSplits,
  DriveBackupFile,
  DriveStatus,
  FxRate,
  NseListing,
  NseSymbolChange,
  PricePoint,
  Quote,
  SearchHit,
  StoredDocument,
  VaultStatus,
} from "./nativeTypes";

export const api = {
  status: () => invoke<VaultStatus>("vault_status"),
  /** Resolves with the recovery key, shown to the user once. */
  create: (password: string) => invoke<string>("vault_create", { password }),
  unlock: (password: string) => invoke<null>("vault_unlock", { password }),
  recover: (recoveryKey: string, newPassword: string) =>
    invoke<null>("vault_recover", { recoveryKey, newPassword }),
  changePassword: (oldPassword: string, newPassword: string) =>
    invoke<null>("vault_change_password", { oldPassword, newPassword }),
  lock: () => invoke<null>("vault_lock"),
  /** Resolves with the folder where the old ledger was set aside. */
  reset: (password: string) => invoke<string>("vault_reset", { password }),
  startOver: () => invoke<string>("vault_start_over"),

  /** Resolves with the number of schemes written. */
  amfiSync: () => invoke<number>("market_amfi_sync"),
  mfHistory: (code: string) => invoke<PricePoint[]>("market_mf_history", { code }),
  priceOn: (symbol: string, date: string) => invoke<PricePoint | null>("market_price_on", { symbol, date }),
  priceHighOn: (symbol: string, date: string) =>
    invoke<PricePoint | null>("market_price_high_on", { symbol, date }),
  history: (symbol: string) => invoke<PricePoint[]>("market_history", { symbol }),
  historyWeekly: (symbol: string) => invoke<PricePoint[]>("market_history_weekly", { symbol }),
  dividends: (symbol: string) => invoke<DividendsAndSplits>("market_dividends", { symbol }),
  fxHistory: (currency: string, start: string) => invoke<PricePoint[]>("market_fx_history", { currency, start }),
  quotes: (symbols: string[]) => invoke<Quote[]>("market_quotes", { symbols }),
  search: (query: string) => invoke<SearchHit[]>("market_search", { query }),
  nseEquities: () => invoke<NseListing[]>("nse_equities"),
  nseSymbolChanges: () => invoke<NseSymbolChange[]>("nse_symbol_changes"),
  /** The bridge carries JSON, so the file's bytes go as an array of numbers. */
  sheetRows: (bytes: Uint8Array | ArrayBuffer) =>
    invoke<string[][]>("sheet_rows", { bytes: byteNumbers(new Uint8Array(bytes)) }),
  fx: (currencies: string[]) => invoke<FxRate[]>("market_fx", { currencies }),

  docStore: (path: string) => invoke<StoredDocument>("doc_store", { path }),
  docExport: (blobId: string, dest: string) => invoke<null>("doc_export", { blobId, dest }),
  docOpen: (blobId: string, fileName: string) => invoke<null>("doc_open", { blobId, fileName }),
  docDelete: (blobId: string) => invoke<null>("doc_delete", { blobId }),

  /** Resolves with the archive's size in bytes. */
  backupLocal: (dest: string) => invoke<number>("backup_local", { dest }),
  /** Resolves with the folder that now holds the replaced ledger, or null when there was none to replace. */
  restoreLocal: (src: string) => invoke<string | null>("restore_local", { src }),
  driveConnect: () => invoke<null>("drive_connect"),
  /** Resolves with the uploaded backup's file name. */
  driveBackup: () => invoke<string>("drive_backup"),
  driveList: () => invoke<DriveBackupFile[]>("drive_list"),
  /** Resolves as restoreLocal does. */
  driveRestore: (fileId: string) => invoke<string | null>("drive_restore", { fileId }),
  /** Stops a Drive restore still downloading; one already replacing the ledger finishes. */
  driveRestoreCancel: () => invoke<null>("drive_restore_cancel"),
  driveDisconnect: () => invoke<null>("drive_disconnect"),
  driveStatus: () => invoke<DriveStatus>("drive_status"),
};
