import { type ReactNode, useState } from "react";
import { Link } from "react-router";
import { DetailSection } from "../../charts";
import { fundTaxClasses, fyOf, type Position, type TaxClass, taxCategoryPrefix, taxClassOf } from "../../finance";
import { useInvalidateAll } from "../../app";
import { errorMessage, setInstrumentCategory } from "../../data";
import { formatDate, formatMoney, formatUnits, fyLabel } from "../../format";
import { Delta, Loading, SegmentedControl, Select, useToast } from "../../ui";
import { Fmv2018Field } from "./Fmv2018Field";
import { classNote, estimateNote, reliefNote, shortClassLabel, slabText } from "./gainsText";
import { OpenLotsTable } from "./OpenLotsTable";
import { memberGainsForFy, taxIfSoldToday } from "./positionGains";
import { SalesTable } from "./SalesTable";
import { useCapitalGains } from "./useCapitalGains";

type View = "today" | "realised";

const grandfatheredBefore = "2018-02-01";
const overrideClasses: TaxClass[] = ["equity", "debt", "other", "listed_other", "foreign"];
const classLabel = (cls: TaxClass) => fundTaxClasses.find((entry) => entry.key === cls)?.label ?? cls;

/** One holding's tax class, open lots as if sold today and sales by financial year. */
export function CapitalGainsPanel({ pos, wide = false }: { pos: Position; wide?: boolean }) {
  const gains = useCapitalGains();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const [view, setView] = useState<View>(pos.closed ? "realised" : "today");
  const position = gains.data?.positions.find((candidate) => candidate.key === pos.key);
  const slab = gains.data?.slabs.get(pos.memberId);
  if (!gains.data || !position || !slab)
    return (
      <DetailSection title="Capital gains" wide={wide}>
        {gains.isError ? <p className="text-[13px] text-loss">{errorMessage(gains.error)}</p> : <Loading />}
      </DetailSection>
    );

  const { asOf, positions } = gains.data;
  const fy = fyOf(asOf);
  const { rows: yearRows, year } = memberGainsForFy(positions, pos.memberId, fy, slab.taxedOn);
  const open = position.open ?? [];
  const cls = position.cls;
  const shortGain = open.filter((lot) => lot.term === "short").reduce((total, lot) => total + lot.gain, 0);
  const longGain = open.filter((lot) => lot.term === "long").reduce((total, lot) => total + lot.gain, 0);
  const needsFmv = cls === "equity" && [...open, ...position.realised].some((lot) => lot.buyDate < grandfatheredBefore);
  const nextLong = open.filter((lot) => lot.longOn).sort((a, b) => ((a.longOn ?? "") < (b.longOn ?? "") ? -1 : 1))[0];
  const category = pos.instrument.category ?? "";
  const override = category.startsWith(taxCategoryPrefix) ? category.slice(taxCategoryPrefix.length) : "";
  const autoClass = taxClassOf({ ...pos.instrument, category: null });
  const soldToday = taxIfSoldToday(yearRows, open, asOf, slab.taxedOn);

  const changeClass = async (value: string) => {
    try {
      await setInstrumentCategory(pos.instrument.id, value ? `${taxCategoryPrefix}${value}` : null);
      await invalidateAll();
    } catch (failure) {
      toast(errorMessage(failure), "err");
    }
  };

  return (
    <DetailSection
      title="Capital gains"
      wide={wide}
      sub={`Taxed as ${classLabel(cls).toLowerCase()} · lots sold oldest first (FIFO)`}
      action={
        <SegmentedControl<View>
          value={view}
          onChange={setView}
          options={[
            { value: "today", label: "If sold today" },
            { value: "realised", label: "Realised" },
          ]}
        />
      }
    >
      <div className="-m-4 flex flex-col">
        <div className="flex flex-wrap items-center justify-between gap-x-4 gap-y-2 border-b border-line px-4 py-2.5 text-[12.5px]">
          <div className="flex flex-wrap items-center gap-x-4 gap-y-2">
            <label className="inline-flex items-center gap-2 text-muted">
              Taxed as
              <Select className="h-7 w-auto text-[12.5px]" value={override} onChange={(event) => void changeClass(event.target.value)}>
                <option value="">Auto · {shortClassLabel(classLabel(autoClass))}</option>
                {overrideClasses.map((key) => (
                  <option key={key} value={key}>
                    {shortClassLabel(classLabel(key))}
                  </option>
                ))}
              </Select>
            </label>
            {needsFmv && <Fmv2018Field pos={pos} />}
          </div>
          <span className="text-muted">
            {slabText(slab)} ·{" "}
            <Link to="/members" className="text-accent underline underline-offset-2">
              change
            </Link>
          </span>
        </div>

        {view === "today" ? (
          open.length === 0 ? (
            <p className="px-4 py-4 text-[13px] text-muted">Nothing held now. See Realised for past sales.</p>
          ) : (
            <>
              <div className="flex flex-wrap gap-x-8 gap-y-3 px-4 py-3">
                <Figure label="Short-term gain" value={<Delta value={shortGain}>{formatMoney(shortGain)}</Delta>} />
                <Figure label="Long-term gain" value={<Delta value={longGain}>{formatMoney(longGain)}</Delta>} />
                <Figure label="Tax if sold today" value={formatMoney(soldToday.tax)} note={reliefNote(soldToday.relief)} />
                {cls === "equity" && (
                  <Figure label={`LTCG exemption left ${fyLabel(fy).replace(/^FY /, "")}`} value={formatMoney(year.exemption.left)} />
                )}
              </div>
              {nextLong?.longOn && (
                <p className="px-4 pb-3 text-[12.5px] text-ink-2">
                  Next lot turns long-term on <b>{formatDate(nextLong.longOn)}</b> ({formatUnits(nextLong.units)} units, gain {formatMoney(nextLong.gain)}).
                </p>
              )}
              <OpenLotsTable rows={open} />
            </>
          )
        ) : (
          <SalesTable rows={position.realised} slab={slab.rate} />
        )}

        <p className="border-t border-line px-4 py-3 text-[12px] leading-relaxed text-muted">
          {classNote(cls, position.listed)}
          {estimateNote}
          {position.shortUnits > 0 && (
            <span className="text-loss">
              {" "}
              {formatUnits(position.shortUnits)} units sold have no matching purchase in the ledger; they're counted at zero cost.
            </span>
          )}
        </p>
      </div>
    </DetailSection>
  );
}

function Figure({ label, value, note = null }: { label: string; value: ReactNode; note?: string | null }) {
  return (
    <div>
      <div className="text-[11.5px] text-muted">{label}</div>
      <div className="num text-[15px] font-semibold text-ink">{value}</div>
      {note && <div className="max-w-[260px] text-[11.5px] text-muted">{note}</div>}
    </div>
  );
}
