// The application frame's context and hooks: what every page reads through.
export { AppProvider } from "./AppProvider";
export { useAppContext, type AppContextValue } from "./AppContext";
export {
  membersQuery,
  portfolioQuery,
  portfolioTracksQuery,
  useInvalidateAll,
  useMembers,
  usePortfolio,
  usePortfolioTracks,
} from "./portfolioQueries";
export { storedMemberId } from "./memberStore";
export { readLedgerRevision, readRevised, type Revised } from "./ledgerRevision";
export { holdLedgerReads, ledgerReadsReleased, releaseLedgerReads } from "./heldReads";
export { useScopeLabel } from "./scopeLabel";
export { BASIS_OPTIONS, storedBasis, useBasis, type Basis } from "./basis";
export { ACCESS_REMOVED, driveStatusLine, useDriveStatus, type DriveLine, type DriveLineTone } from "./driveStatus";
export { queryKeys } from "./queryKeys";
export { useToday, watchLocalDate } from "./today";
