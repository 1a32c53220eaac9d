import { useState } from "react";
import {
  AllocationDots,
  BarList,
  CardGrid,
  CardItem,
  CashFlowBars,
  chartSeries,
  cashFlowLegendFor,
  categoryColor,
  ChartLegend,
  CountToggle,
  DetailSection,
  GrowthByYearBars,
  growthByYearLegend,
  HoldingValueChart,
  InlineSelect,
  KindPicker,
  LoanBalanceChart,
  loanBalanceLegend,
  LoanYearBars,
  loanYearLegend,
  NetWorthChart,
  netWorthChartLegend,
  NoteBar,
  NotTrackingYet,
  SavedVsEarnedBars,
  savedEarnedLegend,
  StatRow,
  SummaryCard,
  ValueChart,
  valueChartRange,
  WhatIfPathsChart,
} from "../../web/charts";
import { formatMoneyShort, formatSignedMoney } from "../../web/format";
import { Button, Card, PageHeader } from "../../web/ui";
import {
  allocation,
  asOf,
  assetTracks,
  cashFlowMonths,
  growthRows,
  holdingPoints,
  loanPoints,
  loanTracks,
  loanYears,
  savedRows,
  whatIfPaths,
} from "./sampleData";

export function ChartsGallery() {
  const [filter, setFilter] = useState("open");
  const [period, setPeriod] = useState("5");
  const range = valueChartRange(assetTracks, asOf, Number(period));
  return (
    <main className="mx-auto max-w-[1300px] p-6">
      <PageHeader eyebrow="Gallery · charts and page blocks" title="Charts" />

      <div className="mb-5">
        <SummaryCard
          kpis={[
            { label: "Net worth", value: "₹1.38 Cr", sub: "▲ ₹4.2 L this month" },
            { label: "Invested", value: "₹86.4 L", sub: "across 23 holdings" },
            { label: "Loans", value: "₹27.3 L", sub: "2 open" },
            { label: "Return", value: "11.8% a year", sub: "since Apr 2019" },
          ]}
          alloc={allocation.map((item) => ({ ...item, color: categoryColor(item.key) }))}
          onJump={() => {}}
        />
      </div>

      <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
        <DetailSection
          title="Wealth over time"
          sub={`From ${range.from}: ${formatSignedMoney(range.rise)} in all, ${formatMoneyShort(range.putIn)} put in`}
          stats={[{ label: "growth", value: formatMoneyShort(range.growth) }]}
          action={
            <InlineSelect label="Period" value={period} onChange={setPeriod}>
              <option value="1">1 year</option>
              <option value="5">5 years</option>
            </InlineSelect>
          }
        >
          <ValueChart points={chartSeries(assetTracks, asOf, Number(period))} />
        </DetailSection>
        <DetailSection title="Wealth, stacked" sub="Money put in with the growth on top">
          <ValueChart points={chartSeries(assetTracks, asOf, null)} stacked />
        </DetailSection>
        <DetailSection title="Net worth" sub="New loans marked where they came" wide>
          <NetWorthChart assets={assetTracks} loans={loanTracks} asOf={asOf} years={null} />
          <div className="mt-2">
            <ChartLegend items={netWorthChartLegend} />
          </div>
        </DetailSection>
        <Card title="Growth by year" right={<ChartLegend items={growthByYearLegend} />} pad>
          <GrowthByYearBars rows={growthRows} />
        </Card>
        <Card title="Saved and earned" pad>
          <SavedVsEarnedBars rows={savedRows} />
          <ChartLegend items={savedEarnedLegend} />
        </Card>
        <Card title="Cash flow" sub="The next twelve months" pad>
          <CashFlowBars months={cashFlowMonths} />
          <ChartLegend items={cashFlowLegendFor(cashFlowMonths)} />
        </Card>
        <Card title="What if" pad>
          <WhatIfPathsChart paths={whatIfPaths} />
        </Card>
        <Card title="Holding value" sub="Trades marked: filled in, hollow out" pad className="lg:col-span-2">
          <HoldingValueChart points={holdingPoints} labels={["Value", "Nifty 50", "Deposit at 7%"]} height={300} />
        </Card>
        <Card title="Home loan" right={<ChartLegend items={loanBalanceLegend} />} pad>
          <LoanBalanceChart points={loanPoints} asOf="2025-06-30" />
        </Card>
        <Card title="Loan by year" right={<ChartLegend items={loanYearLegend} />} pad>
          <LoanYearBars rows={loanYears} />
        </Card>
        <Card title="Allocation" pad>
          <AllocationDots items={allocation} onPick={() => {}} />
        </Card>
        <Card title="Largest changes" pad>
          <BarList
            signed
            items={[
              { key: "a", label: "Parag Parikh Flexi Cap", sub: "Asha", value: 84_000, onClick: () => {} },
              { key: "b", label: "HDFC Bank", sub: "Ravi", value: -23_500, onClick: () => {} },
              { key: "c", label: "Sovereign gold bond 2031", value: 12_100 },
              { key: "d", label: "PPF", value: 7_400, right: "₹7,400 · interest" },
            ]}
          />
        </Card>
        <Card title="Empty charts" pad className="lg:col-span-2">
          <div className="grid grid-cols-1 gap-3 md:grid-cols-3">
            <ValueChart points={[]} height={120} />
            <NetWorthChart assets={[]} loans={[]} asOf={asOf} height={120} />
            <WhatIfPathsChart paths={[]} height={120} />
            <HoldingValueChart points={[]} labels={[]} height={120} />
            <LoanBalanceChart points={[]} asOf={asOf} height={120} />
          </div>
        </Card>
        <Card
          title="Page blocks"
          right={
            <CountToggle
              value={filter}
              onChange={setFilter}
              options={[
                { value: "open", label: "Open", count: 12 },
                { value: "closed", label: "Closed", count: 3 },
                { value: "all", label: "All" },
              ]}
            />
          }
          className="lg:col-span-2"
        >
          <CardGrid wide>
            <CardItem>
              <div className="mb-2 text-[14px] font-semibold">SBI fixed deposit</div>
              <StatRow
                items={[
                  { label: "Principal", value: "₹5,00,000" },
                  { label: "Rate", value: "7.10%" },
                  { label: "Matures", value: "12 Mar 2027" },
                ]}
              />
            </CardItem>
            <CardItem>
              <div className="mb-2 text-[14px] font-semibold">Post office MIS</div>
              <StatRow
                items={[
                  { label: "Principal", value: "₹9,00,000" },
                  { label: "Monthly", value: "₹5,550" },
                ]}
              />
            </CardItem>
            <CardItem>
              <div className="mb-2 text-[14px] font-semibold">HDFC recurring deposit</div>
              <StatRow
                items={[
                  { label: "Instalment", value: "₹10,000" },
                  { label: "Paid", value: "18 of 36" },
                ]}
              />
            </CardItem>
          </CardGrid>
          <div className="flex flex-col gap-3 border-t border-line p-4">
            <NoteBar action={<Button size="sm" variant="link">Review</Button>}>
              Two deposits mature in the next 30 days.
            </NoteBar>
            <NotTrackingYet
              items={[
                { key: "gold", label: "Gold", onAdd: () => {} },
                { key: "nps", label: "NPS", onAdd: () => {} },
                { key: "insurance", label: "Insurance", onAdd: () => {} },
              ]}
            />
            <KindPicker
              onPick={() => {}}
              options={[
                { key: "fd", label: "Fixed deposit", short: "Bank or post office", note: "interest at maturity or paid out" },
                { key: "rd", label: "Recurring deposit", short: "A fixed amount each month" },
                { key: "ppf", label: "PPF", short: "Public Provident Fund", note: "15 years" },
                { key: "bond", label: "Bond", short: "Listed or tax-free bonds" },
              ]}
            />
          </div>
        </Card>
      </div>
    </main>
  );
}
