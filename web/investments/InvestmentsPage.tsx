import { LineChart, Plus, RefreshCw, Search } from "lucide-react";
import { type ReactNode, useEffect, useMemo, useState } from "react";
import { useNavigate, useSearchParams } from "react-router";
import { CountToggle, InlineSelect } from "../charts";
import { PriceFreshness, useRefreshPrices } from "../dashboard";
import type { Position } from "../finance";
import { useAppContext, useMembers, usePortfolio, useScopeLabel } from "../app";
import { errorMessage } from "../data";
import { DASH, formatMoneyShort, formatPct, today } from "../format";
import { Button, Card, EmptyState, Input, Loading, PageHeader, PageWithDialog } from "../ui";
import { AddInvestmentDialog } from "./AddInvestmentDialog";
import { groupSummary } from "./groupSummary";
import { HoldingGroupTable, holdingPath, type TableSetup } from "./HoldingGroupTable";
import { classMeta, type InvestmentClass, mixedColumns } from "./investmentClass";
import { InvestmentsToday } from "./InvestmentsToday";
import { BiggestMoves, PriceFreshnessCard } from "./MovesAndFreshness";
import { defaultSort, filterPositions, type GroupBy, groupPositions, type HoldingTab, nextSort, type Sort, sortPositions } from "./positionList";
import { MoneyChange, PctChange } from "./Change";

const intro =
  "Mutual funds priced from AMFI's official daily NAV; Indian and international stocks and ETFs from market quotes. Returns use your actual cash-flow dates (XIRR).";

/** Every market holding of the member in view, or of the family, grouped and sorted. */
export function InvestmentsPage() {
  const navigate = useNavigate();
  const [params, setParams] = useSearchParams();
  const { memberId, setMemberId } = useAppContext();
  const scope = useScopeLabel();
  const portfolio = usePortfolio();
  const { data: members = [] } = useMembers();
  const { refresh, refreshing } = useRefreshPrices();
  const [adding, setAdding] = useState(false);
  const [tab, setTab] = useState<HoldingTab>("open");
  const [holder, setHolder] = useState<number | null>(null);
  const [groupBy, setGroupBy] = useState<GroupBy>("class");
  const [search, setSearch] = useState("");
  const [sort, setSort] = useState<Sort>(defaultSort);
  const [jumpTo, setJumpTo] = useState<InvestmentClass | null>(null);
  const wholeFamily = memberId === null;
  const todayIso = today();

  // Other pages open the dialog through ?add=1; the address loses it so a reload does not open it again.
  useEffect(() => {
    if (params.get("add") !== "1") return;
    setAdding(true);
    const next = new URLSearchParams(params);
    next.delete("add");
    setParams(next, { replace: true });
  }, [params, setParams]);

  const positions = portfolio.data?.p.positions;
  const listed = useMemo(() => {
    if (!positions) return [];
    const filtered = filterPositions(positions, { tab, holder: wholeFamily ? holder : null, search });
    return sortPositions(filtered, sort, members);
  }, [positions, tab, holder, wholeFamily, search, sort, members]);
  const effectiveGroupBy = !wholeFamily && groupBy === "holder" ? "class" : groupBy;
  const groups = useMemo(() => groupPositions(listed, effectiveGroupBy, tab, members), [listed, effectiveGroupBy, tab, members]);

  useEffect(() => {
    if (!jumpTo) return;
    document.getElementById(`class-${jumpTo}`)?.scrollIntoView({ behavior: "smooth", block: "start" });
    setJumpTo(null);
  }, [jumpTo, groups]);

  const header = (
    <PageHeader
      eyebrow={scope}
      title="Investments"
      actions={
        <>
          {portfolio.data && <PriceFreshness p={portfolio.data.p} onRefresh={refresh} refreshing={refreshing} />}
          <Button onClick={refresh} loading={refreshing}>
            {!refreshing && <RefreshCw size={15} aria-hidden="true" />}
            Refresh prices
          </Button>
          <Button variant="primary" onClick={() => setAdding(true)}>
            <Plus size={15} aria-hidden="true" />
            Add investment
          </Button>
        </>
      }
    >
      {intro}
    </PageHeader>
  );
  const dialog = adding && <AddInvestmentDialog onClose={() => setAdding(false)} />;

  if (portfolio.isPending)
    return (
      <PageWithDialog dialog={dialog}>
        {header}
        <Loading />
      </PageWithDialog>
    );
  if (portfolio.isError)
    return (
      <PageWithDialog dialog={dialog}>
        {header}
        <Card>
          <p className="text-[13px] text-loss">{errorMessage(portfolio.error)}</p>
        </Card>
      </PageWithDialog>
    );

  const all = portfolio.data.p.positions;
  if (all.length === 0) {
    const memberName = members.find((member) => member.id === memberId)?.name ?? "this member";
    return (
      <PageWithDialog dialog={dialog}>
        {header}
        <Card>
          <EmptyState
            icon={<LineChart size={20} />}
            title={wholeFamily ? "No investments here yet" : `No investments here for ${memberName}`}
            action={
              <div className="flex flex-wrap justify-center gap-2">
                {!wholeFamily && <Button onClick={() => setMemberId(null)}>Show whole family</Button>}
                <Button variant="primary" onClick={() => setAdding(true)}>
                  Add investment
                </Button>
              </div>
            }
          >
            Add a fund or stock by hand, or import your CAS to bring in everything at once.
          </EmptyState>
        </Card>
      </PageWithDialog>
    );
  }

  const open = (position: Position) => navigate(holdingPath(position));
  const setup: TableSetup = { tab, wholeFamily, byClass: effectiveGroupBy === "class", members, sort, onSort: (key) => setSort(nextSort(sort, key)), onOpen: open };
  const tabTotal = groups.reduce((sum, group) => sum + group.positions.reduce((inner, position) => inner + position.value, 0), 0);
  const openCount = all.filter((position) => !position.closed).length;
  const holders = members.filter((member) => all.some((position) => position.memberId === member.id));
  const total = groupSummary(listed, todayIso);
  const sold = tab === "sold";

  return (
    <PageWithDialog dialog={dialog}>
      {header}
      <div className="flex flex-col gap-4">
        <InvestmentsToday
          positions={all}
          xirr={portfolio.data.p.totals.xirr}
          today={todayIso}
          onJump={(key) => {
            setTab("open");
            setGroupBy("class");
            setJumpTo(key);
          }}
        />
        <div className="grid gap-4 lg:grid-cols-2">
          <BiggestMoves positions={all} day={portfolio.data.p.totals.dayChange} onOpen={open} />
          <PriceFreshnessCard positions={all} />
        </div>
        <div className="flex flex-wrap items-center gap-3">
          <CountToggle
            value={tab}
            onChange={setTab}
            options={[
              { value: "open", label: "Holding", count: openCount },
              { value: "sold", label: "Sold", count: all.length - openCount },
            ]}
          />
          {wholeFamily && (
            <InlineSelect label="Holder" value={holder === null ? "" : String(holder)} onChange={(value) => setHolder(value === "" ? null : Number(value))}>
              <option value="">All</option>
              {holders.map((member) => (
                <option key={member.id} value={member.id}>
                  {member.name}
                </option>
              ))}
            </InlineSelect>
          )}
          <InlineSelect label="Group by" value={effectiveGroupBy} onChange={(value) => setGroupBy(value as GroupBy)}>
            <option value="class">Investment type</option>
            {wholeFamily && <option value="holder">Holder</option>}
            <option value="none">None</option>
          </InlineSelect>
          <div className="relative ml-auto w-[260px] max-w-full">
            <Search size={14} aria-hidden="true" className="pointer-events-none absolute top-1/2 left-2.5 -translate-y-1/2 text-muted" />
            <Input className="pl-8" aria-label="Search name, ticker, folio" placeholder="Search name, ticker, folio" value={search} onChange={(event) => setSearch(event.target.value)} />
          </div>
        </div>
        {groups.length === 0 ? (
          <Card>
            <p className="py-6 text-center text-[13px] text-muted">{sold ? "Nothing sold yet." : "No holdings match these filters."}</p>
          </Card>
        ) : (
          groups.map((group) => {
            const summary = groupSummary(group.positions, todayIso);
            const share = tabTotal > 0 && groups.length > 1 ? ` · ${formatPct(summary.value / tabTotal, 0)} of ${sold ? "what was sold" : "investments"}` : null;
            return (
              <HoldingGroupTable
                key={group.key}
                group={group}
                summary={summary}
                share={share}
                setup={setup}
                columns={group.classKey ? classMeta(group.classKey).columns : mixedColumns}
              />
            );
          })
        )}
        {groups.length > 1 && listed.length > 1 && (
          <div className="flex flex-wrap items-center justify-between gap-x-6 gap-y-2 rounded-xl border border-border bg-sunken px-4 py-3 text-[13px]">
            <span className="font-semibold text-ink">{total.count} holdings</span>
            <span className="flex flex-wrap gap-x-6 gap-y-1">
              <TotalFigure label="Invested" value={formatMoneyShort(total.invested)} />
              <TotalFigure label={sold ? "Value" : "Value today"} value={formatMoneyShort(total.value)} />
              <TotalFigure label={sold ? "Realised" : "Gain"} value={<MoneyChange value={total.gain} />} />
              {total.xirr !== null && <TotalFigure label="XIRR" value={<PctChange value={total.xirr} />} />}
              {total.day !== 0 && <TotalFigure label="Today" value={<MoneyChange value={total.day} />} />}
            </span>
          </div>
        )}
      </div>
    </PageWithDialog>
  );
}

function TotalFigure({ label, value }: { label: string; value: ReactNode }) {
  return (
    <span className="inline-flex items-baseline gap-1.5">
      <span className="text-muted">{label}</span>
      <span className="num font-semibold text-ink">{value ?? DASH}</span>
    </span>
  );
}
