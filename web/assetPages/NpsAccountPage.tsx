import { ArrowLeft, FileUp } from "lucide-react";
import { useState } from "react";
import { Link, useNavigate } from "react-router";
import { chartSeries, DetailSection, NoteBar, paletteColor, SummaryCard, ValueChart } from "../charts";
import { assetTrack, assetTypeOf, defaultSchemeRates, npsAllocation, tracksXirr } from "../finance";
import { useInvalidateAll, useMembers } from "../app";
import { deleteAsset, errorMessage } from "../data";
import { formatDate, formatMoney, formatNumber, formatPct, today } from "../format";
import { Button, PageHeader, useConfirm, useToast } from "../ui";
import { AssetFormDialog } from "./AssetFormDialog";
import type { AssetPageContext } from "./assetPageContext";
import { kpiTiles } from "./kpiTiles";
import { npsKpis, npsRate, schemeLines, statementRows } from "./npsAccount";
import { NpsContributions } from "./NpsContributions";

const toneOf = (n: number) => (n >= 0 ? "text-primary" : "text-loss");
const signedMoney = (n: number) => <span className={toneOf(n)}>{formatMoney(Math.abs(n))}</span>;

/** A National Pension System account: its statements, scheme split and contributions. */
export function NpsAccountPage({ holding: m, fxAt, goldPerGram, schemeRates }: AssetPageContext) {
  const type = assetTypeOf("nps")!;
  const { data: members = [] } = useMembers();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const confirm = useConfirm();
  const navigate = useNavigate();
  const [editing, setEditing] = useState(false);
  const date = today();
  const data = m.data;
  const rate = npsRate(data, schemeRates.nps ?? null);
  const track = assetTrack(
    { id: m.asset.id, type: "nps", name: m.asset.name, memberId: m.asset.member_id, currency: m.asset.currency, closed: m.asset.is_closed === 1, data },
    { asOf: date, fxAt, goldAt: () => goldPerGram, rates: { ...schemeRates, nps: rate }, defaultRates: defaultSchemeRates },
  );
  const kpis = npsKpis(m, rate, track ? tracksXirr([track], date) : null);
  const member = members.find((candidate) => candidate.id === m.asset.member_id);
  const imported = Boolean(data.source);
  const points = statementRows(data);
  const allocation = npsAllocation(data);
  const lines = allocation ? schemeLines(data, allocation) : [];
  const charges = Number(data.charges) || 0;
  const importStatement = () => navigate("/import?for=nps");

  const remove = async () => {
    const agreed = await confirm({
      title: `Delete ${m.asset.name}?`,
      body: "The balance, statements and contributions recorded for it are deleted. Your statement files aren't touched.",
      confirm: "Delete",
      danger: true,
    });
    if (!agreed) return;
    try {
      await deleteAsset(m.asset.id);
      void invalidateAll();
      toast("NPS account deleted");
      navigate("/fixed");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const pran = typeof data.pran === "string" && data.pran ? `PRAN ${data.pran}` : "No PRAN recorded";
  const rest = [typeof data.scheme_choice === "string" && data.scheme_choice, m.asset.nominee && `nominee ${m.asset.nominee}`].filter(Boolean);

  return (
    <>
      <Link to="/fixed" className="mb-3 inline-flex items-center gap-1 text-[13px] text-primary hover:underline">
        <ArrowLeft size={14} /> Fixed income
      </Link>
      <PageHeader
        eyebrow={["National Pension System", `Tier ${typeof data.tier === "string" && data.tier ? data.tier : "I"}`, member?.name, m.asset.institution].filter(Boolean).join(" · ")}
        title={m.asset.name}
        actions={
          <>
            <Button onClick={() => setEditing(true)}>Edit</Button>
            <Button variant="danger" onClick={() => void remove()}>
              Delete
            </Button>
            <Button variant="primary" onClick={importStatement}>
              <FileUp size={15} /> Import statement
            </Button>
          </>
        }
      >
        <span className="text-[12.5px] text-muted">
          <span className="font-mono">{pran}</span>
          {rest.map((part) => ` · ${part}`).join("")}
        </span>
      </PageHeader>

      <div className="flex flex-col gap-5">
        <SummaryCard kpis={kpiTiles(kpis)} />
        {!imported && (
          <NoteBar
            action={
              <Button size="sm" variant="link" onClick={importStatement}>
                Import statement
              </Button>
            }
          >
            This balance was typed in. Import your Protean statement (PDF or CSV) for the real value, contributions and scheme split; one per financial year builds
            the history.
          </NoteBar>
        )}

        <DetailSection
          title="Value over time"
          sub={
            imported
              ? `${points.length} ${points.length === 1 ? "statement" : "statements"} imported; values between them are drawn as a straight line`
              : "Estimated from the balance and contributions"
          }
        >
          {track ? <ValueChart points={chartSeries([track], date, null)} height={260} withFigures /> : <p className="text-[13px] text-muted">Add a balance to see the chart.</p>}
        </DetailSection>

        <DetailSection title="Where it's invested" sub={data.nav_date ? `NAVs of ${formatDate(String(data.nav_date))}` : "From the latest statement"}>
          {lines.length === 0 ? (
            <p className="text-[13px] text-muted">The scheme split comes from an imported statement.</p>
          ) : (
            <>
              <div className="mb-4 flex h-2 gap-[2px] overflow-hidden rounded-full">
                {lines
                  .filter((line) => line.share > 0)
                  .map((line) => (
                    <span key={line.key} title={line.label} style={{ flexGrow: line.share, flexBasis: 0, background: paletteColor(line.place) }} />
                  ))}
              </div>
              <table className="ledger">
                <thead>
                  <tr>
                    <th>Scheme</th>
                    <th className="r">Units</th>
                    <th className="r">NAV</th>
                    <th className="r">Value</th>
                  </tr>
                </thead>
                <tbody>
                  {lines.map((line) => (
                    <tr key={line.key}>
                      <td className="py-2">
                        <span className="inline-flex items-center gap-2">
                          <span className="size-2.5 rounded-sm" style={{ background: paletteColor(line.place) }} />
                          {line.label}
                          <span className="text-muted">{` · Scheme ${line.letter} · ${formatPct(line.share, 0)}`}</span>
                        </span>
                        <div className="text-[12px] text-muted">{line.pfm}</div>
                      </td>
                      <td className="r">{formatNumber(line.units, 4)}</td>
                      <td className="r">{formatNumber(line.nav, 4)}</td>
                      <td className="r">{formatMoney(line.value)}</td>
                    </tr>
                  ))}
                </tbody>
                <tfoot>
                  <tr className="total">
                    <td>Total</td>
                    <td />
                    <td />
                    <td className="r">{formatMoney(lines.reduce((sum, line) => sum + line.value, 0))}</td>
                  </tr>
                </tfoot>
              </table>
              {charges > 0 && (
                <p className="mt-3 text-[12px] text-muted">Charges deducted to date: {formatMoney(charges)} (taken as units, already inside the value)</p>
              )}
            </>
          )}
        </DetailSection>

        <DetailSection title="Statements" sub="Value on each statement date, and what changed since the one before">
          {points.length === 0 ? (
            <p className="text-[13px] text-muted">No statements imported yet.</p>
          ) : (
            <table className="ledger">
              <thead>
                <tr>
                  <th>Valued on</th>
                  <th className="r">Value</th>
                  <th className="r">Contributed</th>
                  <th className="r">Gain</th>
                  <th className="r">Put in since</th>
                  <th className="r">Grew since</th>
                </tr>
              </thead>
              <tbody>
                {points.map((point) => (
                  <tr key={point.date}>
                    <td>{formatDate(point.date)}</td>
                    <td className="r">{formatMoney(point.value)}</td>
                    <td className="r">{formatMoney(point.contributed)}</td>
                    <td className="r">{signedMoney(point.gain)}</td>
                    <td className="r">{point.putIn === null ? "—" : formatMoney(point.putIn)}</td>
                    <td className="r">{point.grew === null ? "—" : signedMoney(point.grew)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </DetailSection>

        <NpsContributions data={data} asOf={date} />
      </div>

      {editing && (
        <AssetFormDialog
          type={type}
          row={m.asset}
          onClose={() => setEditing(false)}
          onSaved={() => {
            setEditing(false);
            void invalidateAll();
            toast("Saved");
          }}
        />
      )}
    </>
  );
}
