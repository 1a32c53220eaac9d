// The panels of the holding page, and what other pages reuse of them.
export { holdingPanels } from "./holdingPanels";
export { CapitalGainsPanel } from "./CapitalGainsPanel";
export { DividendsPanel, type DividendsPanelProps } from "./DividendsPanel";
export { DividendRow, type DividendRowProps } from "./DividendRow";
export { OpenLotsTable } from "./OpenLotsTable";
export { SalesTable } from "./SalesTable";
export { Fmv2018Field } from "./Fmv2018Field";
export { type CapitalGains, useCapitalGains } from "./useCapitalGains";
export { memberGainsForFy, type MemberSlab, type PositionGains } from "./positionGains";
export { SipsPanel, type SipsPanelProps } from "./SipsPanel";
export { SipDialog, type SipDialogProps } from "./SipDialog";
export { SplitSuggestion, type SplitSuggestionProps } from "./SplitSuggestion";
export { benchmarkHistory, weeklyHistory } from "./marketHistories";
export { actualPath, choiceLabel, type Flow, monthEndGrid, type PathChoice, type PathResult, simulatePath, weeklyGrid } from "./whatIfPath";
export { benchmarkChoices, liquidChoice, type Benchmark } from "./benchmarkChoices";
