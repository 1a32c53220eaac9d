import { useQuery } from "@tanstack/react-query";
import { ArrowLeft, Plus, Trash2 } from "lucide-react";
import { type ReactNode, useState } from "react";
import { Link, useNavigate } from "react-router";
import { DetailSection, SummaryCard } from "../charts";
import { shortFundName } from "../dashboard";
import { costPerUnit, type Position } from "../finance";
import { lastSymbolChange } from "../market";
import { queryKeys, useInvalidateAll } from "../app";
import { deletePosition, deleteTransaction, errorMessage, listTransactions, type Transaction } from "../data";
import { formatDate, formatForeignMoney, formatMoney, today } from "../format";
import { Button, Delta, Loading, useConfirm, useToast } from "../ui";
import { AmfiLinkDialog } from "./AmfiLinkDialog";
import { holdingFigures } from "./holdingFigures";
import { isShare } from "./holdingNotes";
import { loadInstrument } from "./instrumentRead";
import { NoPriceNote } from "./NoPriceNote";
import { SetPriceDialog } from "./SetPriceDialog";
import { SymbolChangeNote } from "./SymbolChangeNote";
import { TransactionDialog } from "./TransactionDialog";
import { TransactionsTable } from "./TransactionsTable";

const kindLabels: Record<string, string> = { mf: "Mutual fund", stock: "Stock", etf: "ETF", crypto: "Crypto" };

export type HoldingDetailProps = {
  pos: Position;
  memberName: string;
  /**
   * The panels that hang off a holding, in their places on the page; each
   * absent one leaves its place empty.
   */
  panels?: { growth?: ReactNode; sips?: ReactNode; gains?: ReactNode; dividends?: ReactNode; demerger?: ReactNode; split?: ReactNode };
};

type Dialog = { kind: "txn"; edit: Transaction | null } | { kind: "price" } | { kind: "amfi" };

/** One market holding of one member: its figures, notes and transactions, and what can be done to it. */
export function HoldingDetail({ pos, memberName, panels = {} }: HoldingDetailProps) {
  const navigate = useNavigate();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const confirm = useConfirm();
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const inst = pos.instrument;
  const txns = useQuery({ queryKey: queryKeys.transactions(inst.id, pos.memberId), queryFn: () => listTransactions(inst.id, pos.memberId) });
  const stored = useQuery({ queryKey: queryKeys.instrument(inst.id), queryFn: () => loadInstrument(inst.id) });
  const rows = txns.data ?? [];
  const name = shortFundName(inst.name);
  const money = (amount: number) => (inst.currency === "INR" ? formatMoney(amount) : formatForeignMoney(amount, inst.currency));
  const isFund = inst.kind === "mf";
  const share = isShare(inst.kind);
  const todayIso = today();

  // Every change is a write: everything cached is read again, this holding's rows included.
  const changed = () => void invalidateAll();

  const removeHolding = async () => {
    const agreed = await confirm({
      title: "Delete this holding?",
      body: `All ${rows.length} transactions for ${name} (${memberName}) will be deleted. SIP plans for it are removed too.`,
      confirm: "Delete",
      danger: true,
    });
    if (!agreed) return;
    try {
      await deletePosition(inst.id, pos.memberId);
      await invalidateAll();
      toast("Holding deleted");
      navigate("/investments");
    } catch (failure) {
      toast(errorMessage(failure), "err");
    }
  };
  const removeRow = async (txn: Transaction) => {
    try {
      await deleteTransaction(txn.id);
      changed();
    } catch (failure) {
      toast(errorMessage(failure), "err");
    }
  };

  const change = lastSymbolChange(inst);
  const codes = [
    inst.symbol,
    inst.isin,
    inst.amfi_code && `AMFI ${inst.amfi_code}`,
    pos.folio && `Folio ${pos.folio}`,
    change && `was ${change.symbol} until ${formatDate(change.until)}`,
  ].filter(Boolean);
  const first = rows.length > 0 ? rows.reduce((earliest, row) => (row.date < earliest ? row.date : earliest), rows[0].date) : null;
  const lastPrice = pos.price;
  const figures = holdingFigures(pos, costPerUnit(rows, null), todayIso);

  return (
    <div className="flex flex-col gap-4">
      <div>
        <Link to="/investments" className="inline-flex items-center gap-1 text-[12.5px] text-muted hover:text-ink">
          <ArrowLeft size={13} aria-hidden="true" /> Investments
        </Link>
      </div>
      <header className="flex flex-wrap items-start justify-between gap-x-6 gap-y-3">
        <div className="min-w-0">
          <div className="mb-0.5 text-[12px] text-muted">
            {kindLabels[inst.kind] ?? inst.kind} · {memberName}
            {first && ` · since ${formatDate(first)}`}
          </div>
          <h1 className="text-[24px] leading-tight font-semibold tracking-tight text-ink">{inst.name}</h1>
          <div className="mt-1 flex flex-wrap items-center gap-x-3 font-mono text-[12px] text-muted">
            <span>{codes.join(" · ")}</span>
            {isFund && inst.amfi_code && (
              <Button variant="link" size="sm" className="h-auto font-sans" onClick={() => setDialog({ kind: "amfi" })}>
                Change scheme
              </Button>
            )}
          </div>
        </div>
        <div className="flex shrink-0 flex-wrap gap-2">
          <Button onClick={() => setDialog({ kind: "price" })}>Set price</Button>
          <Button variant="danger" onClick={() => void removeHolding()}>
            <Trash2 size={14} aria-hidden="true" /> Delete
          </Button>
          <Button variant="primary" onClick={() => setDialog({ kind: "txn", edit: null })}>
            <Plus size={15} aria-hidden="true" /> Add transaction
          </Button>
        </div>
      </header>

      {isFund && !inst.amfi_code && (
        <div className="flex flex-wrap items-center justify-between gap-3 rounded-lg border border-warning/40 bg-warning-soft px-4 py-3 text-[13px] text-ink">
          <span>No daily price for this fund: it isn't matched to an AMFI scheme, so its value stays at the last price entered.</span>
          <Button size="sm" onClick={() => setDialog({ kind: "amfi" })}>
            Link to AMFI scheme
          </Button>
        </div>
      )}
      {share && (
        <>
          {stored.data && <SymbolChangeNote inst={stored.data} onChanged={changed} />}
          {panels.demerger}
          <NoPriceNote pos={pos} onSetPrice={() => setDialog({ kind: "price" })} onChanged={changed} />
          {panels.split}
        </>
      )}

      <SummaryCard
        kpis={figures.map((figure) => ({
          label: figure.label,
          value: figure.tone === undefined ? figure.value : <Delta value={figure.tone}>{figure.value}</Delta>,
          sub: figure.title ? <span title={figure.title}>{figure.sub}</span> : figure.sub || undefined,
        }))}
      />

      {panels.growth}
      {isFund || share ? (
        (panels.sips || panels.gains || panels.dividends) && (
          <div className="grid gap-4 lg:grid-cols-2">
            {isFund ? panels.sips : panels.gains}
            {isFund ? panels.gains : panels.dividends}
          </div>
        )
      ) : (
        panels.gains
      )}

      <DetailSection
        title="Transactions"
        sub={`${rows.length} in the ledger`}
        action={
          <Button size="sm" onClick={() => setDialog({ kind: "txn", edit: null })}>
            <Plus size={14} aria-hidden="true" /> Add
          </Button>
        }
      >
        <div className="-m-4">
          {txns.isPending ? (
            <Loading />
          ) : (
            <TransactionsTable txns={rows} money={money} onEdit={(txn) => setDialog({ kind: "txn", edit: txn })} onDelete={(txn) => void removeRow(txn)} />
          )}
        </div>
      </DetailSection>

      {dialog?.kind === "txn" && (
        <TransactionDialog
          instrumentId={inst.id}
          memberId={pos.memberId}
          currency={inst.currency}
          lastPrice={lastPrice}
          allowSip={isFund}
          edit={dialog.edit}
          onClose={() => setDialog(null)}
          onSaved={(saved) => {
            setDialog(null);
            changed();
            if (dialog.edit) toast("Transaction updated");
            else if (saved === "sip") toast("SIP set up");
          }}
        />
      )}
      {dialog?.kind === "price" && (
        <SetPriceDialog
          instrumentId={inst.id}
          onClose={() => setDialog(null)}
          onSaved={() => {
            setDialog(null);
            changed();
          }}
        />
      )}
      {dialog?.kind === "amfi" && stored.data && (
        <AmfiLinkDialog
          inst={stored.data}
          onClose={() => setDialog(null)}
          onLinked={(code) => {
            setDialog(null);
            changed();
            toast(`Linked to AMFI ${code}`);
          }}
        />
      )}
    </div>
  );
}
