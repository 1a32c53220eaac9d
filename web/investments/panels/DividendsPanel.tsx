import { useQuery } from "@tanstack/react-query";
import { useEffect, useRef } from "react";
import { DetailSection } from "../../charts";
import { avgCostBefore, costPerUnit, dividendsTotal, dividendYieldOnCost, fyOf, type Position, trailingYieldOnCost, unitsBefore } from "../../finance";
import { syncHoldingDividends } from "../../market";
import { queryKeys } from "../../app";
import { api, errorMessage, setDividendAmount, type Transaction } from "../../data";
import { fyLabel, today } from "../../format";
import { ScrollBox, useToast } from "../../ui";
import { foldsByFy, groupByFy } from "../fyGroups";
import { ExpandAllYears, FyGroupRows } from "../FyGroupRows";
import { useYearExpansion } from "../useYearExpansion";
import { beforeTdsNote, cashDividends, dividendCorrection } from "./dividendRows";
import { DividendRow } from "./DividendRow";
import { yieldText } from "./positionGains";

export type DividendsPanelProps = {
  pos: Position;
  txns: Transaction[];
  money: (amount: number) => string;
  onChanged: () => void;
};

const halfDayMs = 43_200_000;

/** A share's cash dividends by financial year with their yield on cost; past ones brought in from the quote service. */
export function DividendsPanel({ pos, txns, money, onChanged }: DividendsPanelProps) {
  const inst = pos.instrument;
  const toast = useToast();
  const symbol = inst.symbol ?? "";
  const events = useQuery({
    queryKey: queryKeys.dividends(symbol),
    queryFn: () => api.dividends(symbol),
    enabled: symbol !== "",
    staleTime: halfDayMs,
    retry: false,
  });
  const syncing = useRef(false);
  const syncedAnswer = useRef(0);

  useEffect(() => {
    if (!events.data || txns.length === 0 || syncing.current || syncedAnswer.current === events.dataUpdatedAt) return;
    syncedAnswer.current = events.dataUpdatedAt;
    syncing.current = true;
    syncHoldingDividends(inst.id, pos.memberId, txns, events.data)
      .then(({ added, changed }) => {
        if (added + changed === 0) return;
        const parts = [added > 0 && `${added} added`, changed > 0 && `${changed} recalculated`].filter(Boolean);
        toast(`Dividends updated from Yahoo: ${parts.join(", ")}`);
        onChanged();
      })
      .catch((failure) => toast(errorMessage(failure), "err"))
      .finally(() => {
        syncing.current = false;
      });
  }, [events.data, events.dataUpdatedAt, txns, inst.id, pos.memberId, toast, onChanged]);

  const rows = cashDividends(txns);
  const groups = groupByFy(rows, (t) => t.date);
  const years = useYearExpansion(groups.map((group) => group.fy));
  const folds = foldsByFy(rows.length, groups.length, 0);
  const asOf = today();
  const total = dividendsTotal(txns);
  const thisYear = dividendsTotal(txns.filter((t) => fyOf(t.date) === fyOf(asOf)));
  const trailing = trailingYieldOnCost(txns, asOf);
  const yearAmount = (yearRows: Transaction[]) => dividendsTotal(yearRows);
  const largest = Math.max(1, ...groups.map((group) => yearAmount(group.rows)));

  const save = async (t: Transaction, typed: number) => {
    const correction = dividendCorrection(t, typed, txns);
    if (!correction) return;
    await setDividendAmount(t.id, correction.amount, correction.note);
    toast("Dividend amount saved");
    onChanged();
  };

  const stats =
    total > 0
      ? [
          { label: "received", value: money(total) },
          { label: `in ${fyLabel(fyOf(asOf))}`, value: money(thisYear) },
          ...(trailing !== null ? [{ label: "on cost, last 12 months", value: yieldText(trailing) }] : []),
        ]
      : [];
  const beforeTds = rows.some((t) => t.source === "yahoo-dividend" && t.note === beforeTdsNote);

  return (
    <DetailSection
      title="Dividends"
      sub="Paid out to you. Already part of this holding's XIRR."
      stats={stats}
      action={groups.length > 1 ? <ExpandAllYears all={years.all} setAll={years.setAll} years={groups.length} /> : undefined}
    >
      {rows.length === 0 ? (
        <p className="text-[13px] text-muted">
          {!symbol
            ? "No ticker to look up dividends. Add any you received as a transaction."
            : events.isPending
              ? "Checking Yahoo for past dividends…"
              : events.isError
                ? "Couldn't reach Yahoo for past dividends. Add any you received as a transaction."
                : "No dividends while you've held this."}
        </p>
      ) : (
        <div className="-m-4">
          <ScrollBox label="Dividends">
            <table className="ledger">
              <thead>
                <tr>
                  <th>Year</th>
                  <th className="r">Units × per share</th>
                  <th className="r">Amount</th>
                </tr>
              </thead>
              <tbody>
                <FyGroupRows
                  groups={groups}
                  isOpen={folds ? years.isOpen : () => true}
                  toggle={years.toggle}
                  noun={["payout", "payouts"]}
                  summary={(yearRows) => {
                    const yields = yearRows.map((t) => dividendYieldOnCost(txns, t));
                    const known = yields.every((value) => value !== null);
                    const amount = yearAmount(yearRows);
                    return (
                      <>
                        <td className="r font-normal text-muted" title="Dividends this year ÷ what you paid for the shares (yield on cost)">
                          {known ? yieldText(yields.reduce((sum: number, value) => sum + (value ?? 0), 0)) : ""}
                        </td>
                        <td className="r">
                          <span className="inline-flex items-center justify-end gap-2">
                            <span className="h-1.5 w-16 overflow-hidden rounded-full bg-elevated" aria-hidden="true">
                              <span className="block h-full rounded-full bg-accent" style={{ width: `${(amount / largest) * 100}%` }} />
                            </span>
                            {money(amount)}
                          </span>
                        </td>
                      </>
                    );
                  }}
                  row={(t) => {
                    const before = costPerUnit(txns, t.date);
                    return (
                      <DividendRow
                        key={`${t.id}-${t.amount_minor}`}
                        t={t}
                        units={unitsBefore(txns, t.date)}
                        onCost={dividendYieldOnCost(txns, t)}
                        avgCost={avgCostBefore(txns, t.date)}
                        averaged={before.buys.length > 1}
                        currency={inst.currency}
                        money={money}
                        onSave={save}
                      />
                    );
                  }}
                />
              </tbody>
            </table>
          </ScrollBox>
          {beforeTds && (
            <p className="border-t border-line px-4 py-3 text-[12px] leading-relaxed text-muted">
              Amounts marked "before TDS" come from Yahoo: units you held the day before each ex-date × the dividend per share.
              {inst.currency === "INR"
                ? " Companies take off 10% TDS once their dividends to you pass ₹10,000 in a year (₹5,000 before April 2025)."
                : " Tax withheld abroad isn't taken off."}{" "}
              Change an amount to what reached your bank.
            </p>
          )}
        </div>
      )}
    </DetailSection>
  );
}
