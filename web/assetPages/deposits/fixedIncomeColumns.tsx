import { formatDate, formatMoney } from "../../format";
import { Badge } from "../../ui";
import { dateColumn, staleDateCell } from "../dateBadges";
import type { TableColumn } from "../HoldingsTable";
import { fixedIncomeGroup } from "./fixedIncomeBlocks";
import { type FixedIncomeRow, valueWeightedRate } from "./fixedIncomeRow";

type Column = TableColumn<FixedIncomeRow>;

const sumOf = (rows: readonly FixedIncomeRow[], of: (row: FixedIncomeRow) => number) => rows.reduce((total, row) => total + of(row), 0);
const toneOf = (n: number) => (n >= 0 ? "text-primary" : "text-loss");
const text = (value: unknown) => (typeof value === "string" ? value : "");
const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);
const rateText = (rate: number | null) => (rate === null ? "—" : `${rate.toFixed(2)}%`);

const money = (key: string, label: string, of: (row: FixedIncomeRow) => number, extra: Partial<Column> = {}): Column => ({
  key,
  label,
  r: true,
  sort: of,
  render: (row) => formatMoney(of(row)),
  total: (rows) => formatMoney(sumOf(rows, of)),
  ...extra,
});

const rateColumn = (label: string): Column => ({
  key: "rate",
  label,
  r: true,
  sort: (row) => row.rate ?? -1,
  render: (row) => rateText(row.rate),
  total: (rows) => rateText(valueWeightedRate(rows)),
});

const valueColumn = (label = "Value today"): Column =>
  money("value", label, (row) => row.value, { render: (row) => <span className="font-semibold">{formatMoney(row.value)}</span> });

const gainColumn = (label: string, extra: Partial<Column> = {}): Column => ({
  key: "gain",
  label,
  r: true,
  sort: (row) => row.gain,
  render: (row) => <span className={toneOf(row.gain)}>{formatMoney(Math.abs(row.gain))}</span>,
  total: (rows) => {
    const gain = sumOf(rows, (row) => row.gain);
    return <span className={toneOf(gain)}>{formatMoney(Math.abs(gain))}</span>;
  },
  ...extra,
});

const termColumn: Column = {
  key: "term",
  label: "Term",
  hideBelow: 1300,
  sort: (row) => row.pct,
  render: (row) =>
    row.termLabel ? (
      <span className="inline-flex flex-col gap-1 whitespace-nowrap">
        <span className="h-1.5 w-16 overflow-hidden rounded-full bg-sunken" aria-label={`${Math.round(row.pct)}% of the term gone`} role="img">
          <span className="block h-full rounded-full bg-primary" style={{ width: `${row.pct}%` }} />
        </span>
        <span className="text-[12px] text-muted">{row.termLabel}</span>
      </span>
    ) : (
      "—"
    ),
};

const balanceOnColumn: Column = {
  key: "balanceOn",
  label: "Balance on",
  sort: (row) => row.balanceOn ?? "",
  render: (row) => staleDateCell(row.balanceOn, row.stale),
};

const withFrequency = (amount: unknown, frequency: unknown) => (
  <span className="inline-flex flex-col items-end">
    {formatMoney(Number(amount) || 0)}
    <span className="text-[12px] text-muted">{text(frequency) || "monthly"}</span>
  </span>
);

const nextColumn = (label: string): Column => ({
  key: "next",
  label,
  r: true,
  sort: (row) => row.next?.date ?? "9999",
  render: (row) =>
    row.next ? (
      <span className="inline-flex flex-col items-end">
        {formatDate(row.next.date)}
        <span className="text-[12px] text-muted">{formatMoney(row.next.amount)}</span>
      </span>
    ) : (
      "—"
    ),
});

/** The columns of a type's table, by the group the type belongs to. */
export function fixedIncomeColumns(type: string, today: string): Column[] {
  switch (fixedIncomeGroup(type)) {
    case "deposit":
      return [
        rateColumn(type === "bond" ? "Coupon" : "Rate"),
        money("invested", type === "rd" ? "Paid in" : "Invested", (row) => row.invested, { hideBelow: 1000 }),
        valueColumn(),
        gainColumn("Interest", {
          hideBelow: 1400,
          render: (row) => (
            <span className="inline-flex flex-col items-end">
              <span className={toneOf(row.gain)}>{formatMoney(Math.abs(row.gain))}</span>
              {row.m.data.payout === "payout" && !row.closed && <span className="text-[12px] text-muted">paid out</span>}
            </span>
          ),
        }),
        termColumn,
        dateColumn("due", "Matures", (row) => row.due, today),
        money("atMaturity", "At maturity", (row) => row.atMaturity, { hideBelow: 1000 }),
      ];
    case "balance": {
      const columns = [balanceOnColumn, rateColumn("Expected"), money("invested", "Contributed", (row) => row.invested), valueColumn(), gainColumn("Gain")];
      return type === "ppf" || type === "ssy" ? [...columns, termColumn, dateColumn("due", "Matures", (row) => row.due, today)] : columns;
    }
    case "cash":
      return [
        {
          key: "kind",
          label: "Account type",
          render: (row) => ({ nre: "NRE", nro: "NRO", fcnr: "FCNR" })[text(row.m.data.account_kind)] ?? "Resident",
        },
        balanceOnColumn,
        valueColumn("Balance"),
      ];
    case "annuity":
      return [
        { key: "pension", label: "Pension", r: true, render: (row) => withFrequency(row.m.data.pension, row.m.data.frequency) },
        money("atMaturity", "Received so far", (row) => row.atMaturity),
        nextColumn("Next payout"),
        valueColumn("Refundable"),
        termColumn,
        dateColumn("due", "Last payout", (row) => row.due),
      ];
    case "apy":
      return [
        { key: "contribution", label: "Contribution", r: true, render: (row) => withFrequency(row.m.data.contribution, row.m.data.frequency) },
        valueColumn("Paid so far"),
        nextColumn("Next due"),
        { key: "pension", label: "Pension at 60", r: true, render: (row) => `${formatMoney(Number(row.m.data.pension) || 0)} / mo` },
        termColumn,
        dateColumn("due", "Pension from", (row) => row.due),
      ];
    default:
      return [valueColumn()];
  }
}

const idPrefix: Record<string, string> = { uan: "UAN ", pran: "PRAN " };

/** The name with what sets the holding apart, and where it is held. */
export function FixedIncomeNameCell({ row }: { row: FixedIncomeRow }) {
  const data = row.m.data;
  const idValue = row.t.idField ? text(data[row.t.idField]) : "";
  const kind = ({ nre: "NRE", nro: "NRO", fcnr: "FCNR" } as Record<string, string>)[text(data.account_kind)];
  const issuer = ({ nbfc: "NBFC", company: "Company" } as Record<string, string>)[text(data.issuer)];
  return (
    <div className="min-w-0">
      <div className="flex flex-wrap items-center gap-1.5">
        <span className="font-medium text-ink">{row.name}</span>
        {row.renewals > 0 && <Badge tone="outline">Term {row.renewals + 1}</Badge>}
        {row.t.type === "small_saving" && text(data.scheme) && <Badge tone="outline">{text(data.scheme)}</Badge>}
        {row.t.type === "bond" && text(data.kind) && <Badge tone="outline">{text(data.kind)}</Badge>}
        {row.t.type === "nps" && <Badge tone="outline">Tier {text(data.tier) || "I"}</Badge>}
        {data.payout === "payout" && <Badge>{capitalised(text(data.payout_freq) || "quarterly")} payout</Badge>}
        {data.tax_saver === "yes" && <Badge>Tax saver</Badge>}
        {issuer && <Badge tone="loss">{issuer}</Badge>}
        {kind && <Badge tone="outline">{kind}</Badge>}
      </div>
      <div className="truncate text-[12px] text-muted">
        {row.m.asset.institution || row.t.short}
        {idValue && (
          <>
            {" · "}
            <span className="font-mono">
              {idPrefix[row.t.idField ?? ""] ?? ""}
              {idValue}
            </span>
          </>
        )}
      </div>
    </div>
  );
}
