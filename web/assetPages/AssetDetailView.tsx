import { ArrowLeft } from "lucide-react";
import { type ReactNode, useState } from "react";
import { Link, useNavigate } from "react-router";
import { chartSeries, ChartLegend, DetailSection, NoteBar, SummaryCard, ValueChart } from "../charts";
import { assetTypeOf, categoryPages, institutionField } from "../finance";
import { PathNotTakenDialog } from "../investments";
import { useInvalidateAll, useMembers, usePortfolioTracks } from "../app";
import { deleteAsset, editAssetAs, errorMessage } from "../data";
import { today } from "../format";
import { Button, PageHeader, useConfirm, useToast } from "../ui";
import { AssetFormDialog } from "./AssetFormDialog";
import { depositSummaryOf, detailLines, isDeposit } from "./assetDetails";
import type { AssetPageContext } from "./assetPageContext";
import { CloseAssetDialog } from "./CloseAssetDialog";
import { reopenedChange } from "./closeAsset";
import { assetKpis, insuranceKpis, staleBalance } from "./detailFigures";
import { kpiTiles } from "./kpiTiles";
import { assetPathProps, offersPathNotTaken } from "./pathNotTaken";
import { valueChartEnd } from "./valueChartEnd";

const valueLegend = [
  { label: "Value", color: "var(--primary)", line: true },
  { label: "Money put in", color: "var(--contrib)", line: true, dashed: true },
];

type AssetDetailViewProps = AssetPageContext & {
  /** A page that opens the comparison itself (a deposit's, with its terms to start from). */
  onPathNotTaken?: () => void;
  /** A type's own actions, placed before Edit: a deposit's Redeem and its primary Renew. */
  ownActions?: ReactNode;
  /** A type's own sections, between the value chart and the details: a deposit's terms and rate check. */
  ownSections?: ReactNode;
};

/** The page of a manual asset that has no page of its own: deposits, schemes, balances, gold, policies. */
export function AssetDetailView({ holding: m, names, schemeRates, fxAt, onPathNotTaken, ownActions, ownSections }: AssetDetailViewProps) {
  const type = assetTypeOf(m.asset.type)!;
  const { data: members = [] } = useMembers();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const confirm = useConfirm();
  const navigate = useNavigate();
  const [dialog, setDialog] = useState<"edit" | "close" | "paths" | null>(null);
  const date = today();
  const closed = m.asset.is_closed === 1;
  const insurance = type.category === "insurance";
  const page = categoryPages[type.category];
  const member = members.find((candidate) => candidate.id === m.asset.member_id);
  const institution = institutionField(type.type, m.data);
  const idValue = type.idField ? String(m.data[type.idField] ?? "") : "";
  const idLabel = type.fields.find((field) => field.key === type.idField)?.label;

  const summary = depositSummaryOf(m, date, fxAt);
  // The portfolio's own track of the asset: past gold prices come from the month-end history there, so a bond
  // issued years ago is not drawn at today's price all along (which also counted today's value as money put in).
  const portfolioTracks = usePortfolioTracks(null);
  const track = insurance ? null : (portfolioTracks.data?.tracks.find((candidate) => candidate.key === `a${m.asset.id}`) ?? null);
  const kpis = insurance ? insuranceKpis(m, type, date) : assetKpis({ m, type, summary, rates: schemeRates, today: date });
  const stale = staleBalance(m, type, date);

  const afterWrite = (text: string) => {
    setDialog(null);
    void invalidateAll();
    toast(text);
  };

  const remove = async () => {
    const agreed = await confirm({ title: `Delete ${m.asset.name}?`, body: "Its history is deleted too. This can't be undone.", confirm: "Delete", danger: true });
    if (!agreed) return;
    try {
      await deleteAsset(m.asset.id);
      void invalidateAll();
      toast(`${m.asset.name} deleted`);
      navigate(page.path);
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const reopen = async () => {
    try {
      await editAssetAs(m.asset, reopenedChange);
      afterWrite("Reopened");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const idLine = idValue && idLabel ? `${idLabel} ${idValue}` : "";
  const missingInstitution = institution && !m.asset.institution ? `${institution.label} not recorded` : "";

  return (
    <>
      <Link to={page.path} className="mb-3 inline-flex items-center gap-1 text-[13px] text-primary hover:underline">
        <ArrowLeft size={14} /> {page.label}
      </Link>
      <PageHeader
        eyebrow={[type.label, member?.name ?? "Joint", m.asset.institution].filter(Boolean).join(" · ")}
        title={m.asset.name}
        actions={
          <>
            {offersPathNotTaken(type) && <Button onClick={onPathNotTaken ?? (() => setDialog("paths"))}>Path not taken</Button>}
            <Button variant="danger" onClick={() => void remove()}>
              Delete
            </Button>
            {closed && <Button onClick={() => void reopen()}>Reopen</Button>}
            {ownActions}
            {!closed && type.close && !isDeposit(type.type) && <Button onClick={() => setDialog("close")}>{type.close.action}</Button>}
            {!closed && (
              <Button variant={ownActions ? "secondary" : "primary"} onClick={() => setDialog("edit")}>
                Edit
              </Button>
            )}
          </>
        }
      >
        {(idLine || missingInstitution) && (
          <span className="text-[12.5px] text-muted">
            <span className="font-mono">{idLine}</span>
            {idLine && missingInstitution ? " · " : ""}
            {missingInstitution}
          </span>
        )}
      </PageHeader>

      <div className="flex flex-col gap-5">
        <SummaryCard kpis={kpiTiles(kpis)} />
        {stale && (
          <NoteBar
            action={
              <Button size="sm" variant="link" onClick={() => setDialog("edit")}>
                Update balance
              </Button>
            }
          >
            {stale.text}
          </NoteBar>
        )}
        {track && !type.liability && (
          <DetailSection title="Value over time" sub={track.estimated ? "Estimated between the balances you record" : undefined} action={<ChartLegend items={valueLegend} />}>
            <ValueChart points={chartSeries([track], valueChartEnd(m.data, date), null)} height={240} />
          </DetailSection>
        )}
        {ownSections}
        <DetailSection title="Details">
          <dl className="grid grid-cols-1 gap-x-8 gap-y-3 text-[13px] sm:grid-cols-2 lg:grid-cols-3">
            {detailLines(type, m.data, names).map((line) => (
              <div key={line.key} className="min-w-0">
                <dt className="text-muted">{line.label}</dt>
                <dd className="num truncate text-ink">
                  {line.href ? (
                    <Link to={line.href} className="text-primary hover:underline">
                      {line.value}
                    </Link>
                  ) : (
                    line.value
                  )}
                </dd>
              </div>
            ))}
            {type.nominee !== "hidden" && (
              <div>
                <dt className="text-muted">Nominee</dt>
                <dd className={!m.asset.nominee && type.nominee === "flag" ? "text-loss" : "text-ink"}>{m.asset.nominee || "Not set"}</dd>
              </div>
            )}
          </dl>
          {m.asset.notes && <p className="mt-4 text-[13px] whitespace-pre-line text-ink-2">{m.asset.notes}</p>}
        </DetailSection>
      </div>

      {dialog === "edit" && <AssetFormDialog type={type} row={m.asset} onClose={() => setDialog(null)} onSaved={() => afterWrite("Saved")} />}
      {dialog === "paths" && <PathNotTakenDialog {...assetPathProps(m, [], member?.name)} onClose={() => setDialog(null)} />}
      {dialog === "close" && (
        <CloseAssetDialog holding={m} onClose={() => setDialog(null)} onSaved={() => afterWrite(`${m.asset.name}: ${(type.close?.done ?? "Closed").toLowerCase()}`)} />
      )}
    </>
  );
}
