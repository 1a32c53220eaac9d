import { FileUp, Plus, RefreshCw, Wallet } from "lucide-react";
import { useNavigate } from "react-router";
import { useAppContext, useMembers, useToday } from "../app";
import { errorMessage } from "../data";
import { parseIsoDate } from "../format";
import { Button, Card, EmptyState, Loading, PageHeader } from "../ui";
import { ByMemberPanel } from "./ByMemberPanel";
import { CashFlowCard } from "./CashFlowPanel";
import { ComingUpPanel } from "./ComingUpPanel";
import { CompletenessPanel } from "./CompletenessPanel";
import { dashboardHeader } from "./dashboardHeader";
import type { DashboardPortfolio } from "./dashboardView";
import { GrowthByYearPanel } from "./GrowthByYearPanel";
import { HoldingGroupsStrip } from "./HoldingGroupsStrip";
import { MarketStrip } from "./MarketStrip";
import { NetWorthHero } from "./NetWorthHero";
import { Next12MonthsPanel } from "./Next12MonthsPanel";
import { PriceFreshness } from "./PriceFreshness";
import { ReturnsByClassPanel } from "./ReturnsByClassPanel";
import { LargestHoldingsPanel } from "./treemap/LargestHoldingsPanel";
import { useDashboardView } from "./useDashboardView";
import { useRefreshPrices } from "./useRefreshPrices";
import { ValueOverTimePanel } from "./ValueOverTimePanel";
import { WhereItSitsPanel } from "./WhereItSitsPanel";

const isEmptyLedger = (p: DashboardPortfolio) => p.positions.length === 0 && p.manual.length === 0 && p.closedManual.length === 0;

function EmptyLedger({ memberName, onShowFamily }: { memberName: string | null; onShowFamily: () => void }) {
  const navigate = useNavigate();
  if (memberName !== null) {
    return (
      <Card>
        <EmptyState
          icon={<Wallet size={20} />}
          title={`Nothing recorded for ${memberName}`}
          action={<Button onClick={onShowFamily}>Show the whole family</Button>}
        >
          You're looking at one member's view. Their holdings appear here once something is in their name.
        </EmptyState>
      </Card>
    );
  }
  return (
    <Card>
      <EmptyState
        icon={<Wallet size={20} />}
        title="Your ledger is empty"
        action={
          <div className="flex flex-wrap justify-center gap-2">
            <Button variant="primary" onClick={() => navigate("/import")}>
              Import a CAS statement
            </Button>
            <Button onClick={() => navigate("/fixed")}>Add an FD or PPF</Button>
          </div>
        }
      >
        The fastest start is your mutual fund CAS from CAMS or KFintech: every folio and transaction comes in at once. Then add
        deposits, property, gold, insurance and loans.
      </EmptyState>
    </Card>
  );
}

export function DashboardPage() {
  const navigate = useNavigate();
  const { memberId, setMemberId } = useAppContext();
  const { view, wealthOf, portfolio } = useDashboardView(memberId);
  const members = useMembers();
  const { refresh, refreshing } = useRefreshPrices();

  const day = useToday();

  const header = dashboardHeader(memberId, members.data, view?.settings, parseIsoDate(day));
  const memberName = header.title;

  const actions = (
    <>
      {view && <PriceFreshness p={view.p} onRefresh={refresh} refreshing={refreshing} />}
      <Button onClick={refresh} loading={refreshing}>
        {!refreshing && <RefreshCw size={15} aria-hidden="true" />}
        Refresh prices
      </Button>
      <Button onClick={() => navigate("/import")}>
        <FileUp size={15} aria-hidden="true" />
        Import statements
      </Button>
      <Button variant="primary" onClick={() => navigate("/investments?add=1")}>
        <Plus size={15} aria-hidden="true" />
        Add investment
      </Button>
    </>
  );

  let body;
  if (portfolio.isError) {
    body = (
      <Card>
        <EmptyState title="The ledger couldn't be read">{errorMessage(portfolio.error)}</EmptyState>
      </Card>
    );
  } else if (!view) body = <Loading />;
  else {
    const { p } = view;
    body = isEmptyLedger(p) ? (
      <EmptyLedger memberName={memberId === null ? null : memberName} onShowFamily={() => setMemberId(null)} />
    ) : (
      <div className="flex flex-col gap-5">
        <MarketStrip settings={view.settings} />
        <div className="grid gap-5 xl:grid-cols-[minmax(0,7fr)_minmax(0,5fr)]">
          <NetWorthHero p={p} />
          <WhereItSitsPanel p={p} />
        </div>
        <HoldingGroupsStrip cards={view.groups} />
        <div className="grid items-start gap-5 xl:grid-cols-[minmax(0,2fr)_minmax(0,1fr)]">
          <div className="flex min-w-0 flex-col gap-5">
            <ValueOverTimePanel excluded={view.excluded} wealthOf={wealthOf} />
            <div className="grid items-start gap-5 lg:grid-cols-2">
              <GrowthByYearPanel rows={view.growth} />
              <Next12MonthsPanel next12={view.next12} />
            </div>
            <LargestHoldingsPanel p={p} />
          </div>
          <div className="grid min-w-0 items-start gap-5 lg:grid-cols-2 xl:grid-cols-1">
            <CashFlowCard data={view.month} />
            <CompletenessPanel p={p} />
            <ComingUpPanel p={p} />
            <ReturnsByClassPanel returns={view.returns} />
            {memberId === null && p.byMember.length > 1 && <ByMemberPanel p={p} />}
          </div>
        </div>
      </div>
    );
  }

  return (
    <>
      {/* An empty title still holds its line, so nothing moves when the name comes. */}
      <PageHeader eyebrow={header.eyebrow} title={header.title || "\u00a0"} actions={actions} />
      {body}
    </>
  );
}
