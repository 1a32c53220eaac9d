import { pathColors } from "../../charts";
import { DASH, formatMoney, formatPct } from "../../format";
import { Delta, ScrollBox } from "../../ui";
import { RateEdit } from "./RateEdit";
import type { WhatIfSlots } from "./useWhatIfSlots";
import { choiceLabel, type PathResult } from "./whatIfPath";

export type PathsTableProps = WhatIfSlots & {
  actualLabel: string;
  actual: PathResult;
  /** Draws the remove button of each comparison. */
  removable?: boolean;
};

function Swatch({ index }: { index: number }) {
  return <span aria-hidden="true" className="mr-2 inline-block size-2.5 shrink-0 rounded-[2px]" style={{ background: pathColors[index] }} />;
}

function Figures({ result, actual }: { result: PathResult; actual: PathResult | null }) {
  return (
    <>
      <td className="r">{formatMoney(result.invested)}</td>
      <td className="r">{result.withdrawn > 0 ? formatMoney(result.withdrawn) : DASH}</td>
      <td className="r">{formatMoney(result.value)}</td>
      <td className="r">
        <Delta value={result.gain}>{formatMoney(result.gain)}</Delta>
      </td>
      <td className="r">{formatPct(result.xirr, 2)}</td>
      <td className="r">{actual ? <Delta value={result.gain - actual.gain}>{formatMoney(result.gain - actual.gain)}</Delta> : DASH}</td>
    </>
  );
}

/** The holding's own path and each chosen comparison, figure by figure. */
export function PathsTable({ actualLabel, actual, slots, results, choose, removable = false }: PathsTableProps) {
  return (
    <ScrollBox label="Paths compared">
      <table className="ledger">
        <thead>
          <tr>
            <th>Path</th>
            <th className="r">Money in</th>
            <th className="r">Money out</th>
            <th className="r">Value today</th>
            <th className="r">Gain</th>
            <th className="r">XIRR</th>
            <th className="r">vs actual</th>
            {removable && <th aria-label="Remove" />}
          </tr>
        </thead>
        <tbody>
          <tr>
            <td>
              <span className="inline-flex items-center font-medium">
                <Swatch index={0} />
                {actualLabel}
              </span>
            </td>
            <Figures result={actual} actual={null} />
            {removable && <td />}
          </tr>
          {slots.map((slot, i) => {
            if (!slot) return null;
            const result = results[i];
            const choice = slot.choice;
            return (
              <tr key={i}>
                <td>
                  <span className="inline-flex items-center gap-1.5">
                    <Swatch index={i + 1} />
                    {choice.kind === "rate" && choice.editable ? (
                      <>
                        {choice.label} <RateEdit key={choice.rate} choice={choice} onChange={(changed) => choose(i, { key: slot.key, choice: changed })} />
                      </>
                    ) : (
                      choiceLabel(choice, "")
                    )}
                  </span>
                </td>
                {slot.state === "ok" && result ? (
                  <Figures result={result} actual={actual} />
                ) : (
                  <td colSpan={6} className={slot.state === "error" ? "text-loss" : "text-muted"}>
                    {slot.state === "loading" ? "Fetching price history…" : slot.err}
                  </td>
                )}
                {removable && (
                  <td className="r">
                    <button type="button" aria-label="Remove path" title="Remove path" onClick={() => choose(i, null)} className="cursor-pointer rounded px-1 text-muted hover:bg-soft hover:text-ink">
                      ×
                    </button>
                  </td>
                )}
              </tr>
            );
          })}
        </tbody>
      </table>
    </ScrollBox>
  );
}
