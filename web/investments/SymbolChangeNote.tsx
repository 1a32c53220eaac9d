import { undoSymbolSwitch } from "../market";
import { errorMessage, type Instrument } from "../data";
import { formatDate, today } from "../format";
import { Button, useToast } from "../ui";
import { displayCode, recentSymbolChange } from "./holdingNotes";

const foundBy: Record<string, string> = {
  isin: "Found by its ISIN in NSE's list of listed shares.",
  change: "Found in NSE's list of code changes.",
  manual: "Set by you.",
};

/** A share's recent move to a new trading code, with a way back. */
export function SymbolChangeNote({ inst, onChanged }: { inst: Instrument; onChanged: () => void }) {
  const toast = useToast();
  const change = recentSymbolChange(inst, today());
  if (!change || !inst.symbol) return null;
  const company = inst.name.replace(/\s*\([^)]*\)\s*$/, "");
  const undo = async () => {
    try {
      await undoSymbolSwitch(inst);
      toast(`Back to ${change.symbol}`);
      onChanged();
    } catch (failure) {
      toast(errorMessage(failure), "err");
    }
  };
  return (
    <div className="flex items-start justify-between gap-4 rounded-lg border border-border bg-soft px-4 py-3 text-[13px]">
      <div>
        <p className="text-ink">
          {company} now trades as <b>{displayCode(inst.symbol)}</b>
          {change.via !== "manual" && ` (NSE, from ${formatDate(change.until)})`}. Prices switched to the new code; its history before then is the same share
          under {displayCode(change.symbol)}.
        </p>
        <p className="mt-0.5 text-[12px] text-muted">{foundBy[change.via] ?? foundBy.manual} Nothing for you to do.</p>
      </div>
      <Button size="sm" onClick={() => void undo()}>
        Undo
      </Button>
    </div>
  );
}
