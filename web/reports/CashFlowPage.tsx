import { useState } from "react";
import { CashFlowPanel, monthOutgoings } from "../dashboard";
import { fyOf, type IncomeRecord, type MonthChange, type YearBasis } from "../finance";
import { BASIS_OPTIONS, useAppContext, useBasis, useMembers, useScopeLabel } from "../shell/app";
import { DASH, formatMoneyShort, fyLabel, today } from "../shell/format";
import { Button, Card, Delta, Loading, PageHeader, SegmentedControl, Select, joinClasses } from "../ui";
import { underRecorded } from "./cashFlowFigures";
import { HALF_RUPEE } from "./growthReport";
import { IncomeSourceDialog } from "./IncomeSourceDialog";
import { IncomeSourcesCard } from "./IncomeSourcesCard";
import { MonthIncomeList } from "./MonthIncomeList";
import { MonthSplitPanel } from "./MonthSplitPanel";
import { shortMonthYear } from "./monthNames";
import { useMonthlyChanges } from "./useMonthlyChanges";

const currentYear = (basis: YearBasis) => (basis === "fy" ? fyOf(today()) : Number(today().slice(0, 4)));
const yearName = (year: number, basis: YearBasis) => (basis === "fy" ? fyLabel(year) : String(year));
const money = (amount: number) => (Math.abs(amount) < HALF_RUPEE ? DASH : formatMoneyShort(amount));

type Editing = { record: IncomeRecord | null } | null;

/** "/cashflow": each month's income and where it went, and the family's income sources. */
export function CashFlowPage() {
  const { memberId } = useAppContext();
  const scope = useScopeLabel();
  const { data: members = [] } = useMembers();
  const [basis, setBasis] = useBasis();
  const [picked, setPicked] = useState<{ basis: YearBasis; year: number } | null>(null);
  const year = picked?.basis === basis ? picked.year : currentYear(basis);
  const [selected, setSelected] = useState<string | null>(null);
  const [editing, setEditing] = useState<Editing>(null);
  const { data, money: yearMoney } = useMonthlyChanges(year, basis);
  const thisYear = useMonthlyChanges(currentYear(basis), basis);

  const header = (
    <PageHeader
      eyebrow={scope}
      title="Cash flow"
      actions={
        <>
          <SegmentedControl value={basis} onChange={setBasis} options={BASIS_OPTIONS} />
          <Select aria-label="Year" value={String(year)} onChange={(event) => setPicked({ basis, year: Number(event.target.value) })}>
            {Array.from({ length: 8 }, (_, i) => currentYear(basis) - i).map((option) => (
              <option key={option} value={String(option)}>
                {yearName(option, basis)}
              </option>
            ))}
          </Select>
          <Button size="sm" variant="primary" onClick={() => setEditing({ record: null })}>
            Add income
          </Button>
        </>
      }
    >
      Each month's income and where it went: investments, loan EMIs, premiums, and what was spent. Spending is worked out from the rest, so every
      month adds up.
    </PageHeader>
  );
  const dialog = editing && <IncomeSourceDialog record={editing.record} memberId={memberId} onClose={() => setEditing(null)} />;
  if (!data || !yearMoney) {
    return (
      <div className="print-area">
        {header}
        <Loading />
        {dialog}
      </div>
    );
  }

  const months = yearMoney.months.filter((month) => !month.projected);
  const finished = months.filter((month) => !month.partial);
  const shownKey = selected && months.some((month) => month.key === selected) ? selected : (finished.at(-1) ?? months.at(-1))?.key;
  const shown = months.find((month) => month.key === shownKey);
  const changes = new Map(data.rows.map((row) => [row.key, row]));
  const recent = thisYear.data?.rows.slice(-2) ?? [];
  const invested = yearMoney.year.sip + yearMoney.year.lump;
  const rows = data.rows;
  const sum = (pick: (row: MonthChange) => number) => rows.reduce((total, row) => total + pick(row), 0);
  const viewName = memberId === null ? null : (members.find((member) => member.id === memberId)?.name ?? null);

  return (
    <div className="print-area space-y-5">
      {header}
      {!data.hasIncome && (
        <Card pad>
          <div className="flex flex-wrap items-center justify-between gap-3 text-[13px] text-ink-2">
            <span>
              Add your take-home salary (and rent, pension or other income) to see what's left after investing, EMIs and premiums, and how much of
              your income you save.
            </span>
            <Button size="sm" className="no-print" onClick={() => setEditing({ record: null })}>
              Add income
            </Button>
          </div>
        </Card>
      )}
      <div className="grid gap-5 lg:grid-cols-2">
        <CashFlowPanel link={false} />
        {recent.length === 2 && <MonthSplitPanel last={recent[0]} current={recent[1]} hasIncome={data.hasIncome} />}
      </div>
      <Card title={`The months · ${yearName(year, basis)}`} sub="Pick a month to see each payment, and correct its income">
        <div className="overflow-x-auto">
          <table className="ledger">
            <thead>
              <tr>
                <th>Month</th>
                <th className="r">Income</th>
                <th className="r">Invested</th>
                <th className="r">EMIs</th>
                <th className="r">Premiums</th>
                <th className="r">Spent</th>
                <th className="r">Earned</th>
                <th className="r">Net worth change</th>
              </tr>
            </thead>
            <tbody>
              {[...months].reverse().map((month) => {
                const outgoings = monthOutgoings(month);
                const change = changes.get(month.key);
                return (
                  <tr
                    key={month.key}
                    className={joinClasses("row", month.key === shownKey && "bg-soft")}
                    aria-selected={month.key === shownKey}
                    onClick={() => setSelected(month.key)}
                  >
                    <td className="font-medium whitespace-nowrap text-ink">
                      {shortMonthYear(month.key)}
                      {month.partial ? " · so far" : ""}
                    </td>
                    <td className="r">{money(month.income)}</td>
                    <td className="r">{money(outgoings.invested)}</td>
                    <td className="r">{money(outgoings.emis)}</td>
                    <td className="r">{money(outgoings.premiums)}</td>
                    <td className="r">{money(outgoings.spent)}</td>
                    <td className="r">{change ? <Delta value={change.earned}>{formatMoneyShort(Math.abs(change.earned))}</Delta> : DASH}</td>
                    <td className="r">{change ? <Delta value={change.change}>{formatMoneyShort(Math.abs(change.change))}</Delta> : DASH}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
        {shown && (
          <div className="border-t border-line p-4">
            <MonthIncomeList month={shown} rows={yearMoney.rows} />
          </div>
        )}
      </Card>
      <div className="grid gap-5 lg:grid-cols-2">
        <Card
          title={finished.length === 12 ? yearName(year, basis) : `${yearName(year, basis)} so far`}
          sub="How much net worth grew: what investments earned, and new money from income or not"
          pad
        >
          {data.rows.length === 0 ? (
            <p className="text-[13px] text-muted">Nothing yet.</p>
          ) : (
            <dl className="m-0 grid grid-cols-2 gap-3 text-[13px]">
              {(
                [
                  ["Net worth change", sum((row) => row.change)],
                  ["Investments earned", sum((row) => row.earned)],
                  ["Saved from income", sum((row) => row.fromIncome)],
                  ["Not from income", sum((row) => row.notFromIncome)],
                ] as const
              ).map(([label, amount]) => (
                <div key={label}>
                  <dt className="text-[12px] text-muted">{label}</dt>
                  <dd className="num m-0 text-[16px] font-semibold">
                    <Delta value={amount}>{formatMoneyShort(Math.abs(amount))}</Delta>
                  </dd>
                </div>
              ))}
            </dl>
          )}
        </Card>
        <div className="space-y-3">
          <IncomeSourcesCard
            incomes={yearMoney.incomes}
            members={members}
            viewName={viewName}
            onAdd={() => setEditing({ record: null })}
            onEdit={(record) => setEditing({ record })}
          />
          {underRecorded(yearMoney.year.income, invested, data.hasIncome) && (
            <p role="note" className="rounded-lg bg-warning-soft px-3 py-2 text-[12.5px] text-warning">
              Less income is recorded ({formatMoneyShort(yearMoney.year.income)}) than you invested ({formatMoneyShort(invested)}), so the gap shows as
              not from income. Add every salary, bonus and rent so saving is counted right.
            </p>
          )}
        </div>
      </div>
      <p className="max-w-[900px] text-[12px] leading-relaxed text-muted">
        <b className="font-semibold text-ink-2">How this is worked out.</b> Net worth change = investments earned (market moves, interest, dividends;
        both ends of the month priced the same way) + new money (put in − taken out − borrowed + loan principal repaid). From income is the part this
        month's income paid for; not from income is the rest. Spending is worked out: income + money taken out + loans taken − invested − EMIs −
        premiums.
      </p>
      {dialog}
    </div>
  );
}
