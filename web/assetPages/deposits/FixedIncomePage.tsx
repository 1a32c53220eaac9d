import { PiggyBank } from "lucide-react";
import { useState } from "react";
import { Link, useNavigate } from "react-router";
import { DetailSection, NotTrackingYet, paletteColor, SummaryCard } from "../../charts";
import { assetPagePath, categoryTitles, fxRateAt, type ManualHolding, maturityLadder, schemeRatesFromSettings } from "../../finance";
import { useAppContext, useInvalidateAll, useMembers, usePortfolio, useScopeLabel } from "../../app";
import { daysBetween, formatDate, formatMoney, formatPct, today } from "../../format";
import { Button, PageHeader, PageWithDialog, useToast } from "../../ui";
import { AddAssetFlow } from "../AddAssetFlow";
import { categoryTypes } from "../categoryBlocks";
import { CategoryPageEmpty, CategoryPageLoading } from "../CategoryPageStates";
import { HoldingsTable } from "../HoldingsTable";
import { kpiTiles } from "../kpiTiles";
import { formatTimeLeft } from "../timeLeft";
import { DueSoonPanel } from "./DueSoonPanel";
import {
  amountBack,
  fixedIncomeBlockList,
  fixedIncomeBlockStats,
  fixedIncomeFigures,
  fixedIncomeGroup,
  fixedIncomeTextsOf,
  groupChoices,
} from "./fixedIncomeBlocks";
import { FixedIncomeNameCell, fixedIncomeColumns } from "./fixedIncomeColumns";
import { fixedIncomeRow } from "./fixedIncomeRow";
import { InterestThisYearPanel } from "./InterestThisYearPanel";
import { MaturityLadderChart } from "./MaturityLadderChart";
import { RenewFdDialog } from "./RenewFdDialog";

const importLinks: Record<string, { label: string; to: string }> = {
  nps: { label: "Import statement", to: "/import?for=nps" },
  fd: { label: "Import from bank file", to: "/import?for=fd" },
};

const canRenew = (m: ManualHolding) => m.asset.type === "fd" || m.asset.type === "small_saving";

/** Deposits, schemes, bonds, balances and pensions: what they are worth, what matures when, and what they earn. */
export function FixedIncomePage() {
  const { memberId } = useAppContext();
  const scope = useScopeLabel();
  const portfolio = usePortfolio();
  const { data: members = [] } = useMembers();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const navigate = useNavigate();
  const [adding, setAdding] = useState<{ type: string | null } | null>(null);
  const [renewing, setRenewing] = useState<ManualHolding | null>(null);
  const [month, setMonth] = useState("");
  const { title, blurb } = categoryTitles.fixed;

  const afterWrite = (text: string) => {
    void invalidateAll();
    toast(text);
  };
  const dialogs = (
    <>
      {adding && (
        <AddAssetFlow
          category="fixed"
          type={adding.type}
          defaultMember={memberId}
          onClose={() => setAdding(null)}
          onSaved={() => {
            setAdding(null);
            afterWrite("Added");
          }}
        />
      )}
      {renewing && (
        <RenewFdDialog
          holding={renewing}
          onClose={() => setRenewing(null)}
          onSaved={() => {
            setRenewing(null);
            afterWrite("Renewed");
          }}
        />
      )}
    </>
  );

  if (!portfolio.data) {
    return (
      <PageWithDialog dialog={dialogs}>
        <CategoryPageLoading title={title} />
      </PageWithDialog>
    );
  }

  const { raw, p } = portfolio.data;
  const date = today();
  const types = categoryTypes("fixed");
  const typeKeys = new Set(types.map((type) => type.type));
  const rates = schemeRatesFromSettings(raw.settings);
  const fxAt = fxRateAt(raw.fx, raw.fxHistory);
  const holdings = [...p.manual, ...p.closedManual].filter((m) => typeKeys.has(m.asset.type));
  const rows = holdings.map((m) => fixedIncomeRow(m, date, rates, fxAt));
  const open = rows.filter((row) => !row.closed);
  const blocks = fixedIncomeBlockList(types, rows);
  const colors = Object.fromEntries(blocks.map((block, i) => [block.type.type, paletteColor(i)]));
  const shortLabels = Object.fromEntries(types.map((type) => [type.type, fixedIncomeTextsOf(type).short]));

  const addButton = (
    <Button variant="primary" onClick={() => setAdding({ type: null })}>
      Add holding
    </Button>
  );
  if (rows.length === 0) {
    return (
      <PageWithDialog dialog={dialogs}>
        <CategoryPageEmpty
          title={title}
          icon={<PiggyBank size={20} />}
          emptyTitle="No fixed income or savings yet"
          blurb={blurb}
          memberLabel={scope || "this member"}
          addButton={addButton}
        />
      </PageWithDialog>
    );
  }

  const figures = fixedIncomeFigures(rows, date);
  const next = figures.next;
  const kpis = [
    { label: "Value today", value: formatMoney(figures.value), sub: `${figures.count} ${figures.count === 1 ? "account" : "accounts"}` },
    { label: "Put in", value: formatMoney(figures.invested), sub: "net of withdrawals" },
    {
      label: figures.earned < 0 ? "Lost" : "Earned",
      value: formatMoney(Math.abs(figures.earned)),
      sub: figures.invested > 0 ? `${formatPct(figures.earned / figures.invested)} on what went in` : undefined,
      tone: figures.earned < 0 ? ("loss" as const) : ("gain" as const),
    },
  ];
  const nextTile = {
    label: "Next to come back",
    value: next ? formatMoney(amountBack(next)) : "—",
    sub: next ? (
      <Link to={assetPagePath(next.m)} className="text-primary hover:underline">
        {next.name} · {formatDate(next.due)} · in {formatTimeLeft(daysBetween(date, next.due!))}
      </Link>
    ) : (
      "nothing has a maturity date"
    ),
  };
  const depositRows = open.filter((row) => fixedIncomeGroup(row.t.type) === "deposit" && row.due);
  const ladder = maturityLadder(depositRows.map((row) => ({ maturity: row.due, amount: amountBack(row) })), date);
  const firstDepositBlock = blocks.find((block) => fixedIncomeGroup(block.type.type) === "deposit");
  const chooseMonth = (key: string) => {
    setMonth(key);
    if (key && firstDepositBlock) document.getElementById(`block-${firstDepositBlock.type.type}`)?.scrollIntoView({ behavior: "smooth", block: "start" });
  };
  const untracked = types.filter((type) => !type.closedToNew && !blocks.some((block) => block.type === type));

  return (
    <PageWithDialog dialog={dialogs}>
      <PageHeader eyebrow={scope} title={title} actions={addButton} />
      <div className="flex flex-col gap-5">
        <SummaryCard
          kpis={[...kpiTiles(kpis), nextTile]}
          alloc={blocks.map((block) => ({ key: block.type.type, label: shortLabels[block.type.type], value: block.openValue, color: colors[block.type.type] }))}
          onJump={(key) => document.getElementById(`block-${key}`)?.scrollIntoView({ behavior: "smooth", block: "start" })}
        />
        {depositRows.length > 0 && (
          <DetailSection title="Maturing, month by month" sub="Deposits, post office schemes and bonds: what each month pays back">
            <MaturityLadderChart ladder={ladder} selected={month} onMonth={chooseMonth} />
          </DetailSection>
        )}
        <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
          <DueSoonPanel
            holdings={open.map((row) => row.m)}
            atMaturity={new Map(open.map((row) => [row.id, row.atMaturity]))}
            members={members}
            today={date}
            canRenew={canRenew}
            onRenew={setRenewing}
          />
          <InterestThisYearPanel holdings={holdings} members={members} shortLabels={shortLabels} colors={colors} today={date} />
        </div>
        {blocks.map((block) => {
          const type = block.type;
          const texts = fixedIncomeTextsOf(type);
          const group = fixedIncomeGroup(type.type);
          const isDepositGroup = group === "deposit";
          const importLink = importLinks[type.type];
          return (
            <DetailSection
              key={type.type}
              id={`block-${type.type}`}
              title={texts.title}
              sub={texts.subtitle}
              stats={fixedIncomeBlockStats(type, block.rows).map((stat) => ({ label: stat.label, value: formatMoney(stat.amount) }))}
              action={
                <span className="inline-flex gap-2">
                  {importLink && (
                    <Button size="sm" variant="ghost" onClick={() => navigate(importLink.to)}>
                      {importLink.label}
                    </Button>
                  )}
                  <Button size="sm" onClick={() => setAdding({ type: type.type })}>
                    Add {texts.noun.one}
                  </Button>
                </span>
              }
            >
              <HoldingsTable
                rows={block.rows}
                columns={fixedIncomeColumns(type.type, date)}
                members={members}
                wholeFamily={memberId === null}
                noun={texts.noun}
                nameCell={(row) => <FixedIncomeNameCell row={row} />}
                onOpen={(row) => navigate(assetPagePath(row.m))}
                defaultSort={isDepositGroup ? { key: "due", dir: 1 } : { key: "value", dir: -1 }}
                groupOptions={groupChoices[group]}
                hasDue={isDepositGroup}
                closedLabel={canRenew(block.rows[0].m) ? "Redeemed" : (type.close?.done ?? "Closed")}
                month={isDepositGroup ? month : undefined}
                onMonth={isDepositGroup ? setMonth : undefined}
              />
            </DetailSection>
          );
        })}
        <NotTrackingYet items={untracked.map((type) => ({ key: type.type, label: shortLabels[type.type], onAdd: () => setAdding({ type: type.type }) }))} />
      </div>
    </PageWithDialog>
  );
}
