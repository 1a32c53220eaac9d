import { ArrowLeft, Pencil, Trash2 } from "lucide-react";
import { useState } from "react";
import { Link, useNavigate } from "react-router";
import {
  ChartLegend,
  DetailSection,
  LoanBalanceChart,
  loanBalanceLegend,
  LoanYearBars,
  loanYearLegend,
  NoteBar,
  SummaryCard,
} from "../../charts";
import {
  assetTypeOf,
  educationLoanStatus,
  foreclosureQuote,
  fyOf,
  loanBalanceTrack,
  loanKindOf,
  loanOutstanding,
  loanRateHistory,
  loanSchedule,
  loanScheduleByFy,
  loanScheduleByPeriod,
  loanSummary,
  loanTaxForFy,
  loanTerms,
  repoChangeSinceReset,
  scheduleGrain,
  vehicleValueNow,
} from "../../finance";
import { useInvalidateAll, useMembers } from "../../app";
import { deleteAsset, editAssetAs, errorMessage, type DocumentRow } from "../../data";
import { today } from "../../format";
import { Button, PageHeader, PageWithDialog, useConfirm, useToast } from "../../ui";
import { AssetFormDialog } from "../AssetFormDialog";
import type { AssetPageContext } from "../assetPageContext";
import { formatFieldValue } from "../assetRecord";
import { CloseAssetDialog } from "../CloseAssetDialog";
import { reopenedChange } from "../closeAsset";
import { PropertyDocuments, useAssetDocuments } from "../property";
import { CloseTodayPanel } from "./CloseTodayPanel";
import { ConsumerEmiCost } from "./ConsumerEmiCost";
import { GoldPledgedPanel } from "./GoldPledgedPanel";
import { EmiSchedulePanel } from "./EmiSchedulePanel";
import { LoanChargeDialog } from "./LoanChargeDialog";
import { LoanCostPanel } from "./LoanCostPanel";
import { loanFacts } from "./loanFacts";
import { LoanPurposePanel } from "./LoanPurposePanel";
import { LoanTaxPanel } from "./LoanTaxPanel";
import { outstandingNote, repoNote } from "./loanNotes";
import { benchmarkName, periodLabel } from "./loanTexts";
import { loanTiles } from "./loanTiles";
import { PayoutsPanel } from "./PayoutsPanel";
import { PrepaymentDialog } from "./PrepaymentDialog";
import { PrepaymentsPanel } from "./PrepaymentsPanel";
import { RateHistoryPanel } from "./RateHistoryPanel";
import { VehiclePanel } from "./VehiclePanel";
import { WhatIfPanel } from "./WhatIfPanel";
import { RateChangeDialog } from "./RateChangeDialog";

type Open = "edit" | "close" | "prepayment" | "rate" | "charge" | null;

const grainWords = { month: "month", quarter: "quarter", year: "year" } as const;

/** `/loans/<id>`: what a loan owes, how it falls, its schedule and its changes. */
export function LoanPage({ holding, goldPerGram, names }: AssetPageContext) {
  const row = holding.asset;
  const data = holding.data;
  const navigate = useNavigate();
  const confirm = useConfirm();
  const toast = useToast();
  const invalidateAll = useInvalidateAll();
  const { data: members = [] } = useMembers();
  const docs = useAssetDocuments(row.id);
  const [open, setOpen] = useState<Open>(null);
  const [index, setIndex] = useState<number | undefined>(undefined);
  const edit = (dialog: "prepayment" | "rate" | "charge", at?: number) => {
    setIndex(at);
    setOpen(dialog);
  };
  const date = today();
  const type = assetTypeOf("loan")!;
  const kind = loanKindOf(data);
  const terms = loanTerms(data);
  const summary = loanSummary(data, date);
  const isClosed = row.is_closed === 1;
  const member = members.find((candidate) => candidate.id === row.member_id);
  const close = () => setOpen(null);

  const afterWrite = (text: string) => {
    setOpen(null);
    void invalidateAll();
    toast(text);
  };

  const remove = async () => {
    const agreed = await confirm({
      title: `Delete ${row.name}?`,
      body: "Its prepayments, rate changes and charges are deleted too. This can't be undone.",
      confirm: "Delete",
      danger: true,
    });
    if (!agreed) return;
    try {
      await deleteAsset(row.id);
      void invalidateAll();
      toast(`${row.name} deleted`);
      navigate("/loans");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const reopen = async () => {
    try {
      await editAssetAs(row, reopenedChange);
      afterWrite("Reopened");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const eyebrow = [
    kind.key === "other" ? "Loan" : kind.label,
    terms ? (terms.floating ? ["Floating", benchmarkName(data.benchmark)].filter(Boolean).join(", ") : "Fixed rate") : null,
    member?.name ?? "Joint",
    row.institution,
  ].filter(Boolean);
  const accountNo = typeof data.account_no === "string" ? data.account_no.trim() : "";

  const header = (
    <>
      <Link to="/loans" className="mb-3 inline-flex items-center gap-1 text-[13px] text-primary hover:underline">
        <ArrowLeft size={14} /> Loans
      </Link>
      <PageHeader
        eyebrow={eyebrow.join(" · ")}
        title={row.name}
        actions={
          <>
            <Button variant="danger" onClick={() => void remove()}>
              <Trash2 size={14} /> Delete
            </Button>
            {isClosed ? (
              <Button onClick={() => void reopen()}>Reopen</Button>
            ) : (
              <Button onClick={() => setOpen("close")}>{type.close?.action ?? "Mark repaid"}</Button>
            )}
            {!isClosed && (
              <Button onClick={() => setOpen("edit")}>
                <Pencil size={14} /> Edit
              </Button>
            )}
            {!isClosed && summary && (
              <Button variant="primary" onClick={() => edit("prepayment")}>
                Record prepayment
              </Button>
            )}
          </>
        }
      >
        {accountNo && <span className="font-mono text-[12.5px] text-muted">Loan account {accountNo}</span>}
      </PageHeader>
    </>
  );

  const dialogs = (
    <>
      {open === "edit" && <AssetFormDialog type={type} row={row} onClose={close} onSaved={() => afterWrite("Saved")} />}
      {open === "close" && <CloseAssetDialog holding={holding} onClose={close} onSaved={() => afterWrite(`${row.name}: ${(type.close?.done ?? "Repaid").toLowerCase()}`)} />}
      {terms && open === "prepayment" && (
        <PrepaymentDialog row={row} data={data} index={index} disbursed={terms.disbursed} floating={terms.floating} onClose={close} onSaved={afterWrite} />
      )}
      {terms && open === "rate" && (
        <RateChangeDialog row={row} data={data} index={index} disbursed={terms.disbursed} floating={terms.floating} onClose={close} onSaved={afterWrite} />
      )}
      {terms && open === "charge" && (
        <LoanChargeDialog row={row} data={data} index={index} disbursed={terms.disbursed} floating={terms.floating} onClose={close} onSaved={afterWrite} />
      )}
    </>
  );

  const documents = (
    <PropertyDocuments
      assetId={row.id}
      memberId={row.member_id}
      docs={(docs.data ?? []) as DocumentRow[]}
      onChanged={() => void invalidateAll()}
      category="Loans"
      sub="Sanction letter, agreement, interest certificates: encrypted in the vault"
      empty="Keep the sanction letter, the loan agreement, each year's interest certificate and the closure letter with the loan."
    />
  );

  if (!terms || !summary) {
    const filled = type.fields.filter((field) => field.key !== type.idField && field.key !== "property_id" && data[field.key] != null && data[field.key] !== "");
    return (
      <PageWithDialog dialog={dialogs}>
        {header}
        <div className="flex flex-col gap-5">
          <DetailSection
            title="Details"
            action={
              !isClosed && (
                <Button size="sm" onClick={() => setOpen("edit")}>
                  Edit
                </Button>
              )
            }
          >
            <p className="text-[13px] text-muted">Add the loan amount, the first EMI date and the tenure to see its schedule and cost</p>
            {filled.length > 0 && (
              <dl className="mt-3 flex flex-wrap gap-x-6 gap-y-2">
                {filled.map((field) => (
                  <div key={field.key}>
                    <dt className="text-[11.5px] text-muted">{field.label}</dt>
                    <dd className="num text-[13.5px] text-ink">{formatFieldValue(field, data[field.key])}</dd>
                  </div>
                ))}
              </dl>
            )}
          </DetailSection>
          {documents}
        </div>
      </PageWithDialog>
    );
  }

  const closedOn = isClosed ? (terms.closedOn ?? "") : null;
  const reference = closedOn || date;
  const quote = foreclosureQuote(data, date);
  const rateHistory = loanRateHistory(data);
  const vehicle = vehicleValueNow(data, date);
  const education = kind.key === "education" || terms.staged ? educationLoanStatus(data, date) : null;
  const fy = fyOf(date);
  const propertyId = names.has(Number(data.property_id)) ? Number(data.property_id) : null;
  const pledge = { grams: Number(data.grams) || 0, karat: Number(data.karat) || 22, repayment: terms.repayment, endDate: summary.endDate };
  const tiles = loanTiles({
    kind,
    summary,
    closedOn,
    floating: terms.floating,
    quote,
    vehicle,
    price: Number(data.price) || 0,
    discount: Number(data.discount) || 0,
    grams: pledge.grams,
    karat: pledge.karat,
    goldPerGram,
    education: kind.key === "education" ? education : null,
    preEmi: terms.preEmi,
    tax: kind.tax === "education" ? loanTaxForFy(data, fy) : null,
    fy,
    date,
  });
  const repoChange = repoChangeSinceReset(data, date);
  const repo = isClosed ? null : repoNote(repoChange, data.benchmark);
  const { outstanding: _typed, ...untyped } = data;
  const mismatch = isClosed ? null : outstandingNote(terms.override, loanOutstanding(untyped, date, date));
  const schedule = loanSchedule(data);
  const raised = !isClosed && schedule.some((scheduleRow) => scheduleRow.raised);
  const grain = scheduleGrain(data);
  const bars = loanScheduleByPeriod(data, grain).map((group) => ({
    label: periodLabel(group, grain),
    interest: group.interest,
    principal: group.principal,
    prepaid: group.prepaid,
    balance: group.balance,
    future: group.start > date,
  }));
  const track = loanBalanceTrack(data);
  const emiLoan = terms.repayment === "emi";
  const studying = education?.studying === true;
  const balanceSub = !emiLoan
    ? "What is owed until it's repaid"
    : summary.monthsSooner !== 0 || summary.prepaid > 0
      ? "What is owed, against the loan as first agreed"
      : terms.staged
        ? "Money paid out, then repaid EMI by EMI"
        : "What is owed, EMI by EMI";
  const gst = schedule.some((scheduleRow) => (scheduleRow.gst ?? 0) > 0);
  const facts = loanFacts(data, terms, summary, kind, rateHistory[0]?.rate ?? summary.rate, row.institution ?? "", names);
  const notes = typeof row.notes === "string" ? row.notes.trim() : "";

  return (
    <PageWithDialog dialog={dialogs}>
      {header}
      <div className="flex flex-col gap-5">
        <section aria-label="Loan details" className="flex flex-wrap gap-x-6 gap-y-2 text-[13px]">
          {facts.map((fact) => (
            <div key={fact.label} className="min-w-0">
              <span className="text-muted">{fact.label} </span>
              {fact.propertyId ? (
                <Link to={`/property/${fact.propertyId}`} className="text-primary hover:underline">
                  {fact.value}
                </Link>
              ) : (
                <span className={fact.mono ? "font-mono text-ink" : "num text-ink"}>{fact.value}</span>
              )}
            </div>
          ))}
        </section>
        {notes && <p className="-mt-2 text-[13px] text-ink-2">{notes}</p>}
        <SummaryCard kpis={tiles} />
        {repo && (
          <NoteBar action={<Button size="sm" variant="link" onClick={() => edit("rate")}>Rate changed</Button>}>{repo}</NoteBar>
        )}
        {mismatch && (
          <NoteBar
            action={
              <Button size="sm" variant="link" onClick={() => edit(mismatch.action === "prepayment" ? "prepayment" : "rate")}>
                {mismatch.action === "prepayment" ? "Record prepayment" : "Rate changed"}
              </Button>
            }
          >
            {mismatch.text}
          </NoteBar>
        )}
        {raised && (
          <NoteBar>
            At one of the rates recorded, the EMI no longer covered the interest, so the schedule raises it to finish on time. Check the EMI the bank
            actually set and record it with the rate change.
          </NoteBar>
        )}
        <div className="grid grid-cols-1 items-start gap-5 xl:grid-cols-[minmax(0,3fr)_minmax(0,2fr)]">
          <div className="flex min-w-0 flex-col gap-5">
            <DetailSection title="Balance over time" sub={balanceSub}>
              <LoanBalanceChart points={track} asOf={reference} />
              <div className="mt-2">
                <ChartLegend items={loanBalanceLegend} />
              </div>
            </DetailSection>
            <DetailSection
              title={`Each ${grainWords[grain]}: interest and principal`}
              sub={`How much of what you pay is interest${gst ? " (with its GST)" : ""}, and how much repays the loan`}
            >
              <LoanYearBars rows={bars} />
              <div className="mt-2">
                <ChartLegend items={loanYearLegend} />
              </div>
            </DetailSection>
            <EmiSchedulePanel groups={loanScheduleByFy(data)} summary={summary} repayment={terms.repayment} reference={reference} />
          </div>
          <div className="flex min-w-0 flex-col gap-5">
            {kind.secured === "vehicle" && (
              <VehiclePanel description={typeof data.vehicle === "string" ? data.vehicle : ""} vehicle={vehicle} owed={summary.outstanding} closed={isClosed} />
            )}
            {education && (
              <PayoutsPanel
                row={row}
                data={data}
                terms={terms}
                education={kind.key === "education"}
                status={education}
                closed={isClosed}
                date={date}
                onChanged={afterWrite}
              />
            )}
            {kind.secured === "gold" && <GoldPledgedPanel pledge={pledge} quote={quote} summary={summary} goldPerGram={goldPerGram} />}
            {kind.kpis === "consumer" && <ConsumerEmiCost data={data} summary={summary} />}
            {kind.secured === "property" && propertyId !== null && <LoanPurposePanel propertyId={propertyId} summary={summary} date={date} />}
            {kind.secured === "property" && !isClosed && propertyId === null && (
              <NoteBar action={<Button size="sm" variant="link" onClick={() => setOpen("edit")}>Link a property</Button>}>
                {kind.key === "lap"
                  ? "Link the property this loan is secured on to see the loan against its value"
                  : "Taken for a home? Link the property so its interest counts in that property's cost and tax"}
              </NoteBar>
            )}
            {!isClosed && kind.closeEarly && quote && summary.outstanding > 0 && (
              <CloseTodayPanel quote={quote} foreclosurePct={Number(data.foreclosure_pct) || 0} floating={terms.floating} interestToCome={summary.interestToCome} />
            )}
            <LoanCostPanel
              data={data}
              summary={summary}
              closed={isClosed}
              onAdd={() => edit("charge")}
              onEditCharge={(index) => edit("charge", index)}
              onEditPrepayment={(index) => edit("prepayment", index)}
            />
            <RateHistoryPanel
              data={data}
              terms={terms}
              closed={isClosed}
              repo={repoChange}
              onAdd={() => edit("rate")}
              onEdit={(index) => edit("rate", index)}
            />
            <PrepaymentsPanel data={data} summary={summary} closed={isClosed} onAdd={() => edit("prepayment")} onEdit={(index) => edit("prepayment", index)} />
            {!isClosed && emiLoan && summary.outstanding > 0 && !studying && (
              <WhatIfPanel data={data} summary={summary} date={date} floating={terms.floating} />
            )}
            {kind.tax !== "none" && <LoanTaxPanel data={data} date={date} propertyId={propertyId} />}
            {documents}
          </div>
        </div>
      </div>
    </PageWithDialog>
  );
}
