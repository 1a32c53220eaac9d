import { useState } from "react";
import { Link } from "react-router";
import { useMoneyForPeriod, xirrCountsText } from "../dashboard";
import { assetClasses, updateMonthEndHistory } from "../finance";
import { ChartLegend, NetWorthChart, netWorthChartLegend, SavedVsEarnedBars, savedEarnedLegend } from "../charts";
import { BASIS_OPTIONS, useAppContext, useBasis, useInvalidateAll, usePortfolioTracks, useScopeLabel } from "../app";
import { errorMessage } from "../data";
import { formatDate, today } from "../format";
import { Button, Card, EmptyState, Loading, PageHeader, SegmentedControl, useToast } from "../ui";
import { growthReport, startLabel } from "./growthReport";
import { GrowthYearsTable } from "./GrowthYearsTable";
import { LoansAndNetWorth } from "./LoansAndNetWorth";
import { NetWorthCounted } from "./NetWorthCounted";
import { useHistoryOnFirstVisit } from "./useHistoryOnFirstVisit";

type Period = "3" | "5" | "10" | "all";
const periods: { value: Period; label: string }[] = [
  { value: "3", label: "3Y" },
  { value: "5", label: "5Y" },
  { value: "10", label: "10Y" },
  { value: "all", label: "All" },
];

/** "/reports": how much richer the family became, year by year, and how much of it was saved. */
export function GrowthReportPage() {
  const { memberId } = useAppContext();
  const scope = useScopeLabel();
  const [basis, setBasis] = useBasis();
  const [period, setPeriod] = useState<Period>("10");
  const tracks = usePortfolioTracks(memberId);
  const incomeFor = useMoneyForPeriod();
  const fetchingQuietly = useHistoryOnFirstVisit(tracks.data);
  const [updating, setUpdating] = useState(false);
  const invalidateAll = useInvalidateAll();
  const toast = useToast();

  const updateHistory = async () => {
    setUpdating(true);
    try {
      const result = await updateMonthEndHistory();
      await invalidateAll();
      toast(result.failed.length > 0 ? `Price history updated · ${result.failed.length} couldn't be fetched` : "Price history updated");
    } catch (error) {
      toast(errorMessage(error), "err");
    } finally {
      setUpdating(false);
    }
  };

  const excluded = tracks.data?.excluded ?? [];
  const leftOut = assetClasses.filter((entry) => excluded.includes(entry.key)).map((entry) => entry.label);
  const header = (
    <PageHeader
      eyebrow={scope}
      title="Wealth growth"
      actions={
        <>
          <SegmentedControl value={basis} onChange={setBasis} options={BASIS_OPTIONS} />
          <Button size="sm" loading={updating} onClick={updateHistory}>
            Update price history
          </Button>
          <Button size="sm" variant="outline" onClick={() => window.print()}>
            Print
          </Button>
        </>
      }
    >
      How much richer you are, and how much of that you saved versus what your money earned.
      {leftOut.length > 0 && (
        <>
          {" "}
          Leaving out {leftOut.join(", ")}.{" "}
          <Link to="/settings" className="no-print font-medium text-primary hover:underline">
            Change in Settings
          </Link>
        </>
      )}
    </PageHeader>
  );

  if (!tracks.data) {
    return (
      <div className="print-area">
        {header}
        <Loading />
      </div>
    );
  }
  const asOf = today();
  const report = growthReport(tracks.data, basis, asOf);
  if (report.assets.length === 0 || report.rows.length === 0) {
    return (
      <div className="print-area">
        {header}
        <Card>
          <EmptyState title="Nothing to report yet">Add investments, deposits or property to see how your wealth grows year by year.</EmptyState>
        </Card>
      </div>
    );
  }

  const first = report.rows[0];
  const last = report.rows[report.rows.length - 1];
  const legend = report.loans ? [...netWorthChartLegend, { label: "New loan", color: "var(--faint)", line: true, dashed: true }] : netWorthChartLegend;
  const barLegend = savedEarnedLegend.filter((item) => report.loans || item.label !== "Borrowed more than saved");
  const historyNote = fetchingQuietly || updating
    ? " (fetching…)"
    : tracks.data.historyAt
      ? ` (updated ${formatDate(tracks.data.historyAt.slice(0, 10))})`
      : " (not fetched yet: prices are estimated between your trades)";

  return (
    <div className="print-area space-y-5">
      {header}
      <NetWorthCounted
        first={first}
        last={last}
        totals={report.totals}
        loans={report.loans}
        startLabel={startLabel(first.year, basis)}
        xirr={report.xirr}
        xirrCounts={xirrCountsText(report.xirrEntries, asOf)}
        estimated={report.assets.filter((track) => track.estimated)}
        partial={excluded.length > 0}
      />
      <div className="grid gap-5 xl:grid-cols-2 print:grid-cols-1">
        <Card
          title="Net worth and your own money"
          sub="The gap between the lines is what your money earned"
          right={
            <div className="no-print">
              <SegmentedControl label="Range" value={period} onChange={setPeriod} options={periods} />
            </div>
          }
        >
          <div className="px-2 pt-3">
            <NetWorthChart assets={report.assets} loans={report.loans ? report.loanTracks : []} asOf={asOf} years={period === "all" ? null : Number(period)} height={250} />
          </div>
          <div className="px-4 pt-1 pb-3">
            <ChartLegend items={legend} />
          </div>
        </Card>
        <Card title="Year by year" sub="How much net worth rose each year: what you saved and what your money earned, as the legend shows">
          <div className="px-2 pt-3">
            <SavedVsEarnedBars rows={report.rows} height={250} />
          </div>
          <div className="px-4 pt-1 pb-3">
            <ChartLegend items={barLegend} />
          </div>
        </Card>
      </div>
      <GrowthYearsTable report={report} members={tracks.data.members} wholeFamily={memberId === null} incomeFor={incomeFor} />
      {report.loans && <LoansAndNetWorth rows={report.rows} />}
      <p className="max-w-[900px] text-[12px] leading-relaxed text-muted">
        <b className="font-semibold text-ink-2">How this is worked out.</b> Net worth is assets minus loans. You saved is the money you put into
        assets (net of what you took out), less what you borrowed, plus loan principal you paid off. Your money earned is the rest of the change.
        Return weighs each deposit by how long it was invested that year, so a big deposit in December doesn't look like a bad year. Funds and
        shares use month-end prices{historyNote}; deposits use their rates and dates.
      </p>
    </div>
  );
}
