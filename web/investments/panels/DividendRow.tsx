import type { Transaction } from "../../data";
import { formatDate, formatForeignMoney, formatNumber, formatUnits } from "../../format";
import { amountRule, InlineInput, joinClasses } from "../../ui";
import { beforeTdsNote, dividendOrigin } from "./dividendRows";
import { yieldText } from "./positionGains";

export type DividendRowProps = {
  t: Transaction;
  /** Units held the day before. */
  units: number;
  /** Yield on cost; null when unknown. */
  onCost: number | null;
  avgCost: number | null;
  /** Whether the cost is an average over several purchases. */
  averaged: boolean;
  currency: string;
  money: (amount: number) => string;
  /** Stores a corrected amount; what it throws shows at the field, and the stored amount comes back. */
  onSave: (t: Transaction, typed: number) => unknown;
};

const received = amountRule();
// An emptied amount is told what a zero one is.
const emptied = received.check("0")!;

export function DividendRow({ t, units, onCost, avgCost, averaged, currency, money, onSave }: DividendRowProps) {
  const amount = Math.abs(t.amount_minor) / 100;
  const perShare = t.price ?? (units > 0 ? amount / units : null);
  const workedOut = t.price == null && perShare !== null;
  const beforeTds = t.source === "yahoo-dividend" && t.note === beforeTdsNote;
  const cost = avgCost === null ? "" : currency === "INR" ? `₹${formatNumber(avgCost, 2)}` : formatForeignMoney(avgCost, currency);
  return (
    <tr>
      <td className="whitespace-nowrap">
        <div>{formatDate(t.date)}</div>
        <div className="text-[11.5px] text-muted">{dividendOrigin(t)}</div>
      </td>
      <td className="r">
        <div className="num">
          {formatUnits(units)} ×{" "}
          {perShare === null ? (
            "—"
          ) : (
            <span title={workedOut ? "Worked out from the amount you entered" : undefined}>
              {formatNumber(perShare, Math.min(4, Math.max(2, decimalsOf(perShare))))}
              {workedOut && " *"}
            </span>
          )}
        </div>
        {onCost !== null && (
          <div
            className="text-[11.5px] text-muted"
            title="Dividend per share ÷ the average price you paid for the shares held then (the oldest counted as sold first)"
          >
            {yieldText(onCost)} on {averaged ? `avg ${cost}` : "cost"}
          </div>
        )}
      </td>
      <td className="r">
        {/* As wide as the field: a refusal wraps below it rather than widening the column. */}
        <div className="ml-auto w-28 whitespace-normal">
          <InlineInput
            aria-label={`Amount received on ${formatDate(t.date)} (${money(amount)})`}
            inputMode="decimal"
            className={joinClasses("num h-7 text-right", beforeTds && "border-dashed")}
            value={amount.toFixed(2)}
            required={emptied}
            check={received.check}
            onCommit={(text) => onSave(t, received.read(text)!)}
          />
        </div>
      </td>
    </tr>
  );
}

function decimalsOf(value: number): number {
  const text = String(Number(value.toFixed(4)));
  const dot = text.indexOf(".");
  return dot < 0 ? 0 : text.length - dot - 1;
}
