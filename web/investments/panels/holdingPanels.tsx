import { useQuery } from "@tanstack/react-query";
import type { Position } from "../../finance";
import { queryKeys, useInvalidateAll } from "../../app";
import { listTransactions } from "../../data";
import { formatForeignMoney, formatMoney } from "../../format";
import type { HoldingDetailProps } from "../HoldingDetail";
import { CapitalGainsPanel } from "./CapitalGainsPanel";
import { DemergerSuggestion } from "./DemergerSuggestion";
import { DividendsPanel } from "./DividendsPanel";
import { HoldingGrowthPanel } from "./HoldingGrowthPanel";
import { SipsPanel } from "./SipsPanel";
import { SplitSuggestion } from "./SplitSuggestion";

function useHoldingTxns(pos: Position) {
  const inst = pos.instrument;
  return useQuery({ queryKey: queryKeys.transactions(inst.id, pos.memberId), queryFn: () => listTransactions(inst.id, pos.memberId) });
}

function HoldingSips({ pos }: { pos: Position }) {
  const invalidateAll = useInvalidateAll();
  const txns = useHoldingTxns(pos);
  if (!txns.data) return null;
  return <SipsPanel pos={pos} txns={txns.data} onChanged={() => void invalidateAll()} />;
}

function HoldingSplit({ pos }: { pos: Position }) {
  const invalidateAll = useInvalidateAll();
  const txns = useHoldingTxns(pos);
  if (!txns.data) return null;
  return <SplitSuggestion pos={pos} txns={txns.data} onChanged={invalidateAll} />;
}

function HoldingDemerger({ pos }: { pos: Position }) {
  const invalidateAll = useInvalidateAll();
  const txns = useHoldingTxns(pos);
  if (!txns.data) return null;
  return <DemergerSuggestion pos={pos} txns={txns.data} onChanged={invalidateAll} />;
}

function HoldingGrowth({ pos }: { pos: Position }) {
  const txns = useHoldingTxns(pos);
  if (!txns.data) return null;
  return <HoldingGrowthPanel pos={pos} txns={txns.data} />;
}

/** The dividends panel over the holding's own rows, read through the same cache as the page. */
function HoldingDividends({ pos }: { pos: Position }) {
  const inst = pos.instrument;
  const invalidateAll = useInvalidateAll();
  const txns = useHoldingTxns(pos);
  const money = (amount: number) => (inst.currency === "INR" ? formatMoney(amount) : formatForeignMoney(amount, inst.currency));
  if (!txns.data) return null;
  return <DividendsPanel pos={pos} txns={txns.data} money={money} onChanged={() => void invalidateAll()} />;
}

/** Every panel the holding page hangs off a holding. */
export function holdingPanels(pos: Position): NonNullable<HoldingDetailProps["panels"]> {
  return {
    growth: <HoldingGrowth pos={pos} />,
    demerger: <HoldingDemerger pos={pos} />,
    gains: <CapitalGainsPanel pos={pos} wide={pos.instrument.kind !== "mf" && pos.instrument.kind !== "stock" && pos.instrument.kind !== "etf"} />,
    dividends: <HoldingDividends pos={pos} />,
    sips: <HoldingSips pos={pos} />,
    split: <HoldingSplit pos={pos} />,
  };
}
