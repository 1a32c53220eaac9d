import type { ReactNode } from "react";
import { type AssetType, isLoanKind, propertyUses, storedDate, storedText } from "../finance";
import { formatDate, formatMoney, formatNumber, formatPct } from "../format";
import { Badge } from "../ui";
import type { CategoryRow } from "./categoryRow";
import { dateColumn, staleDateCell } from "./dateBadges";
import type { TableColumn } from "./HoldingsTable";

type Column = TableColumn<CategoryRow>;

const sum = (of: (row: CategoryRow) => number) => (rows: CategoryRow[]) => rows.reduce((total, row) => total + of(row), 0);
const toneOf = (n: number) => (n >= 0 ? "text-primary" : "text-loss");

function moneyColumn(key: string, label: string, of: (row: CategoryRow) => number, extra: Partial<Column> = {}): Column {
  return { key, label, r: true, sort: of, render: (row) => formatMoney(of(row)), total: (rows) => formatMoney(sum(of)(rows)), ...extra };
}

const valueToday = (label = "Value today", of: (row: CategoryRow) => number = (row) => row.value): Column =>
  moneyColumn("value", label, of, { render: (row) => <span className="font-semibold">{formatMoney(of(row))}</span>, total: (rows) => formatMoney(sum(of)(rows)) });

const gainColumn = (extra: Partial<Column> = {}): Column => ({
  key: "gain",
  label: "Gain",
  r: true,
  sort: (row) => row.gain,
  render: (row) => <span className={toneOf(row.gain)}>{formatMoney(Math.abs(row.gain))}</span>,
  total: (rows) => {
    const gain = sum((row) => row.gain)(rows);
    return <span className={toneOf(gain)}>{formatMoney(Math.abs(gain))}</span>;
  },
  ...extra,
});

const valuedOnColumn: Column = {
  ...dateColumn<CategoryRow>("valued_on", "Valued on", (row) => row.valuedOn),
  hideBelow: 1100,
  render: (row) => staleDateCell(row.valuedOn, row.stale),
};

const grams = (row: CategoryRow) => Number(row.m.data.grams) || 0;

function loanRateCell(row: CategoryRow): ReactNode {
  const rate = Number(row.m.data.rate);
  const floating = storedText(row.m.data.rate_type) ? row.m.data.rate_type === "floating" : isLoanKind(row.m.data, "home", "lap");
  return (
    <span className="inline-flex flex-col items-end leading-tight">
      <span>{Number.isFinite(rate) ? `${rate.toFixed(2)}%` : "—"}</span>
      <span className="text-[11.5px] text-muted">{floating ? "floating" : "fixed"}</span>
    </span>
  );
}

function loanEmiCell(row: CategoryRow): ReactNode {
  if (row.loanEmi > 0) return formatMoney(row.loanEmi);
  const next = row.loan?.nextDue;
  if (!row.closed && row.loan && row.loan.emi > 0 && next) {
    const bullet = row.m.data.repayment === "bullet";
    return (
      <span className="inline-flex flex-col items-end leading-tight">
        <span>{formatMoney(row.loan.emi)}</span>
        <span className="text-[11.5px] text-muted">{`${bullet ? "due" : "from"} ${formatDate(next.date)}`}</span>
      </span>
    );
  }
  return "—";
}

function repaidCell(row: CategoryRow): ReactNode {
  const pct = Math.max(0, Math.min(1, row.repaid));
  return (
    <span className="inline-flex items-center gap-2 whitespace-nowrap">
      <span className="h-1.5 w-12 overflow-hidden rounded-full bg-sunken">
        <span className="block h-full rounded-full bg-primary" style={{ width: `${pct * 100}%` }} />
      </span>
      <span className="text-[12px] text-muted">{formatPct(pct, 0)} repaid</span>
    </span>
  );
}

/** The columns of a category block, after the name. */
export function categoryColumns(type: AssetType, today: string): Column[] {
  const cost = (extra: Partial<Column> = {}) => moneyColumn("invested", "Cost", (row) => row.invested, extra);
  switch (type.type) {
    case "real_estate":
      return [
        dateColumn("purchase_date", "Bought", (row) => storedDate(row.m.data.purchase_date) || null),
        cost({ hideBelow: 1000 }),
        valueToday(),
        gainColumn({ hideBelow: 1300 }),
        {
          key: "cagr",
          label: "Growth a year",
          r: true,
          sort: (row) => row.cagr ?? -9,
          render: (row) => (row.cagr === null ? "—" : formatPct(row.cagr)),
          hideBelow: 1300,
        },
        valuedOnColumn,
      ];
    case "gold":
      return [
        {
          key: "grams",
          label: "Weight",
          r: true,
          sort: grams,
          render: (row) => `${formatNumber(grams(row), 1)} g`,
          total: (rows) => `${formatNumber(sum(grams)(rows), 1)} g`,
        },
        { key: "karat", label: "Purity", r: true, render: (row) => `${storedText(row.m.data.karat) || "22"}K` },
        cost(),
        valueToday(),
        gainColumn(),
      ];
    case "sgb":
      return [
        { key: "grams", label: "Units", r: true, sort: grams, render: (row) => `${formatNumber(grams(row), 1)} g`, total: (rows) => `${formatNumber(sum(grams)(rows), 1)} g` },
        dateColumn("issue_date", "Issued on", (row) => storedDate(row.m.data.issue_date) || null),
        cost(),
        valueToday(),
        gainColumn(),
        dateColumn("due", "Matures", (row) => row.due),
      ];
    case "term":
      return [
        moneyColumn("cover", "Sum assured", (row) => row.cover),
        moneyColumn("premium", "Premium a year", (row) => row.premium),
        dateColumn("due", "Next premium", (row) => row.due, today),
        dateColumn("end_date", "Cover ends", (row) => storedDate(row.m.data.end_date) || null),
      ];
    case "health":
      return [
        moneyColumn("cover", "Sum insured", (row) => row.cover),
        moneyColumn("premium", "Premium a year", (row) => row.premium),
        dateColumn("due", "Renews", (row) => row.due, today),
        { key: "covered", label: "Covers", render: (row) => storedText(row.m.data.covered) || "—", hideBelow: 1100, className: "max-w-48 truncate" },
      ];
    case "life":
      return [
        moneyColumn("cover", "Sum assured", (row) => row.cover),
        moneyColumn("premium", "Premium a year", (row) => row.premium),
        dateColumn("due", "Next premium", (row) => row.due, today),
        moneyColumn("invested", "Premiums paid", (row) => row.invested, { hideBelow: 1100 }),
        valueToday("Surrender value"),
        dateColumn("maturity", "Matures", (row) => storedDate(row.m.data.maturity) || null),
      ];
    case "loan":
      return [
        { key: "rate", label: "Rate", r: true, sort: (row) => Number(row.m.data.rate) || 0, render: loanRateCell },
        moneyColumn("invested", "Borrowed", (row) => row.invested, { hideBelow: 1000 }),
        valueToday("Outstanding"),
        moneyColumn("emi", "EMI", (row) => row.loanEmi, { render: loanEmiCell }),
        moneyColumn("interest", "Interest paid", (row) => row.loan?.interestPaid ?? 0, { hideBelow: 1100 }),
        { key: "repaid", label: "Repaid", sort: (row) => row.repaid, render: repaidCell, hideBelow: 1300 },
        dateColumn("due", "Ends", (row) => row.due),
      ];
    default:
      return [cost(), valueToday(), gainColumn(), valuedOnColumn];
  }
}

/** The first cell: the name with its badges, and a line of where and what it is. */
export function CategoryNameCell({ row }: { row: CategoryRow }) {
  const data = row.m.data;
  const kind = storedText(data.kind) || storedText(data.form);
  const isProperty = row.t.type === "real_estate";
  const use = isProperty ? propertyUses.find((option) => option.value === data.use)?.label.split(" / ")[0] : undefined;
  const share = Number(data.ownership_pct);
  const place = isProperty ? storedText(data.address) : row.m.asset.institution || (row.t.type === "gold" ? "" : row.t.short);
  const idValue = row.t.idField ? storedText(data[row.t.idField]) : "";
  const parts: ReactNode[] = [];
  if (place) parts.push(place);
  if (idValue) parts.push(<span className="font-mono">{idValue}</span>);
  if (row.linked) parts.push(`for ${row.linked}`);
  return (
    <div className="min-w-0">
      <div className="flex flex-wrap items-center gap-1.5">
        <span className="font-medium text-ink">{row.name}</span>
        {kind && <Badge tone="outline">{kind}</Badge>}
        {use && <Badge>{use}</Badge>}
        {isProperty && data.ownership_pct !== undefined && Number.isFinite(share) && share !== 100 && <Badge tone="outline">{`${share}% share`}</Badge>}
      </div>
      {parts.length > 0 && (
        <div className="truncate text-[12px] text-muted">
          {parts.map((part, i) => (
            <span key={i}>
              {i > 0 && " · "}
              {part}
            </span>
          ))}
        </div>
      )}
    </div>
  );
}
