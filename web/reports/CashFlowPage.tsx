import { useRef, useState } from "react";
import { CashFlowPanel } from "../dashboard";
import { fyOf, type IncomeRecord, type YearBasis } from "../finance";
import { BASIS_OPTIONS, useAppContext, useBasis, useMembers, useScopeLabel } from "../app";
import { formatMoneyShort, fyLabel, today } from "../format";
import { Button, Card, Loading, PageHeader, PageWithDialog, SegmentedControl, Select } from "../ui";
import { underRecorded } from "./cashFlowFigures";
import { IncomeSourceDialog } from "./IncomeSourceDialog";
import { IncomeSourcesCard } from "./IncomeSourcesCard";
import { MonthCards } from "./MonthCards";
import { MonthPayments } from "./MonthPayments";
import { MonthSources } from "./MonthSources";
import { MonthSplitPanel } from "./MonthSplitPanel";
import { NetWorthChangeByMonth } from "./NetWorthChangeByMonth";
import { useMonthlyChanges } from "./useMonthlyChanges";
import { incomeStillToCome } from "./wealthMovedNotes";
import { YearSoFarCard } from "./YearSoFarCard";

const currentYear = (basis: YearBasis) => (basis === "fy" ? fyOf(today()) : Number(today().slice(0, 4)));
const yearName = (year: number, basis: YearBasis) => (basis === "fy" ? fyLabel(year) : String(year));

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
  const monthByMonth = useRef<HTMLDivElement>(null);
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
      <PageWithDialog dialog={dialog}>
        <div className="print-area">
          {header}
          <Loading />
        </div>
      </PageWithDialog>
    );
  }

  const rows = data.rows;
  const finished = rows.filter((row) => !row.partial);
  const shownKey = selected && rows.some((row) => row.key === selected) ? selected : (finished.at(-1) ?? rows.at(-1))?.key;
  const shownRow = rows.find((row) => row.key === shownKey);
  const shownMonth = shownKey ? data.flows.get(shownKey) : undefined;
  const recent = thisYear.data?.rows.slice(-2) ?? [];
  const invested = yearMoney.year.sip + yearMoney.year.lump;
  const label = yearName(year, basis);
  const running = yearMoney.months.some((month) => month.partial || month.projected);
  const viewName = memberId === null ? null : (members.find((member) => member.id === memberId)?.name ?? null);
  const addIncome = () => setEditing({ record: null });

  return (
    <PageWithDialog dialog={dialog}>
      <div className="print-area space-y-5">
        {header}
        {!data.hasIncome && (
          <Card pad>
            <div className="flex flex-wrap items-center justify-between gap-3 text-[13px] text-ink-2">
              <span>
                Add your take-home salary (and rent, pension or other income) to see what's left after investing, EMIs and premiums, and how much of
                your income you save.
              </span>
              <Button size="sm" className="no-print" onClick={addIncome}>
                Add income
              </Button>
            </div>
          </Card>
        )}
        <div className="grid items-start gap-5 lg:grid-cols-2">
          <CashFlowPanel link={false} />
          {recent.length === 2 && thisYear.data && (
            <MonthSplitPanel
              last={recent[0]}
              current={recent[1]}
              month={thisYear.data.flows.get(recent[1].key)}
              tracks={thisYear.data.assets}
              hasIncome={thisYear.data.hasIncome}
              incomeToCome={incomeStillToCome(thisYear.money?.incomes ?? [], recent[1].key, today())}
              onMonthByMonth={() => monthByMonth.current?.scrollIntoView({ behavior: "smooth", block: "start" })}
            />
          )}
        </div>
        <div ref={monthByMonth} className="scroll-mt-4">
          <Card title={`Month by month · ${label}`} sub="How much net worth moved each month, and why. Pick a month to see where it came from." pad>
            {rows.length === 0 ? (
              <p className="text-[13px] text-muted">Nothing yet.</p>
            ) : (
              <NetWorthChangeByMonth rows={rows} selected={shownKey} onSelect={setSelected} />
            )}
          </Card>
        </div>
        {shownRow && (
          <MonthSources
            rows={rows}
            row={shownRow}
            month={shownMonth}
            tracks={data.assets}
            hasIncome={data.hasIncome}
            historyFailed={data.historyFailed}
            onSelect={setSelected}
            onAddIncome={addIncome}
          />
        )}
        {rows.length > 0 && <MonthCards rows={rows} yearLabel={label} running={running} selected={shownKey} onSelect={setSelected} />}
        {shownMonth && <MonthPayments key={shownMonth.key} month={shownMonth} rows={yearMoney.rows} />}
        <div className="grid items-start gap-5 lg:grid-cols-2">
          <YearSoFarCard rows={rows} totals={yearMoney.year} title={running ? `${label} so far` : label} hasIncome={data.hasIncome} />
          <div className="space-y-3">
            <IncomeSourcesCard
              incomes={yearMoney.incomes}
              members={members}
              viewName={viewName}
              onAdd={addIncome}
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
      </div>
    </PageWithDialog>
  );
}
