import { Link } from "react-router";
import { basicExemption, fyOf, type GainHead, gainHeadLabels } from "../finance";
import { memberGainsForFy, memberSlab, noIncomeAssumed, rebateNote, reliefNote, useCapitalGains } from "../investments/panels";
import { formatDate, formatMoney, formatUnits, fyLabel } from "../format";
import { Badge, Card, Delta, Loading } from "../ui";
import { soldLotsNote } from "./soldLotsNote";
import { type SoonLongLot, turningLongTerm } from "./turningLongTerm";
import { shortName } from "./yearDetail";

const heads = Object.keys(gainHeadLabels) as GainHead[];

/** The year's realised gains of one member by head, with the estimated tax. */
export function CapitalGainsByClass({ memberId, memberName, year }: { memberId: number; memberName: string; year: number }) {
  const { data } = useCapitalGains();
  if (!data) return <Loading />;
  const slab = data.slabs.get(memberId) ?? memberSlab(null, { income: 0, salary: 0 }, true, fyOf(data.asOf));
  const { rows, year: tax } = memberGainsForFy(data.positions, memberId, year, slab.taxedOn);
  const names = new Map(data.positions.map((position) => [position.key, position.instrument.name]));
  const atSlab = tax.heads.slab.gain + tax.heads.ltcg_other.gain + tax.heads.vda.gain;
  const relief = reliefNote(tax.relief);
  const figures: [string, number, string][] = [
    ["Equity short-term", tax.heads.stcg_equity.gain, `${formatMoney(tax.heads.stcg_equity.tax)} tax`],
    [
      "Equity long-term",
      tax.heads.ltcg_equity.gain,
      tax.exemption.limit > 0 ? `${formatMoney(tax.exemption.used)} of ${formatMoney(tax.exemption.limit)} exemption used` : "exempt before Apr 2018",
    ],
    ["At slab & other", atSlab, `slab ${Math.round(slab.rate * 100)}%${slab.basis === "none" ? ` (${noIncomeAssumed})` : slab.assumed ? " (assumed)" : ""}`],
    ["Estimated tax", tax.total, relief ? `incl. 4% cess, not surcharge. ${relief}` : "incl. 4% cess, not surcharge"],
  ];
  const label = fyLabel(year);
  return (
    <div className="space-y-5">
      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
        {figures.map(([title, amount, sub]) => (
          <Card key={title} pad>
            <div className="text-[12px] text-muted">{title}</div>
            <div className="num text-[18px] font-semibold text-ink">{formatMoney(amount)}</div>
            <div className="text-[12px] text-muted">{sub}</div>
          </Card>
        ))}
      </div>
      {tax.basicExemptionUsed >= 0.5 && (
        <p className="rounded-lg bg-soft px-4 py-2.5 text-[13px] text-ink-2">
          {memberName}'s income on record leaves {formatMoney(tax.basicExemptionUsed)} of these gains within the{" "}
          {formatMoney(basicExemption(year))} basic exemption, so no tax is charged on that much.
        </p>
      )}
      {year === fyOf(data.asOf) && tax.exemption.left > 0 && (
        <p className="rounded-lg bg-soft px-4 py-2.5 text-[13px] text-ink-2">
          {memberName} can still take {formatMoney(tax.exemption.left)} of long-term equity gains tax-free before 31 March. Selling and buying back
          long-term units resets their cost higher (harvesting).
        </p>
      )}
      <Card title={`Sold in ${label}`} right={<span className="text-[12.5px] text-muted">{rows.length === 0 ? "No sales" : `${rows.length} ${rows.length === 1 ? "lot" : "lots"} · oldest units sold first`}</span>}>
        {rows.length === 0 ? (
          <p className="px-4 py-3 text-[13px] text-muted">Nothing sold in {label}.</p>
        ) : (
          <table className="ledger">
            <thead>
              <tr>
                <th>Holding</th>
                <th>Sold</th>
                <th>Bought</th>
                <th className="r">Units</th>
                <th className="r">Taxed on cost</th>
                <th className="r">Sale value</th>
                <th className="r">Gain</th>
              </tr>
            </thead>
            <tbody>
              {heads.map((head) => {
                const lots = rows.filter((row) => row.head === head).sort((x, y) => x.sellDate.localeCompare(y.sellDate));
                if (lots.length === 0) return null;
                const figures = tax.heads[head];
                const rebate = head === "slab" ? rebateNote(tax.relief) : null;
                return [
                  <tr key={head} className="grp">
                    <td colSpan={7}>
                      {gainHeadLabels[head]} · net {formatMoney(figures.gain)} · taxable {formatMoney(figures.taxable)} · tax {formatMoney(figures.tax)}
                      {rebate && ` (${rebate})`}
                    </td>
                  </tr>,
                  ...lots.map((lot, i) => (
                    <tr key={`${head}-${lot.key}-${i}`}>
                      <td>
                        <Link to={`/investments/${lot.key}`} className="text-ink hover:underline">
                          {shortName(names.get(lot.key) ?? "")}
                        </Link>
                      </td>
                      <td>{formatDate(lot.sellDate)}</td>
                      <td className="whitespace-nowrap">
                        {formatDate(lot.buyDate)}
                        {lot.unknownDate && " *"}
                      </td>
                      <td className="r">{formatUnits(lot.units)}</td>
                      <td className="r">
                        <span className="inline-flex items-center justify-end gap-1.5 whitespace-nowrap">
                          {formatMoney(lot.adjCost)}
                          {lot.grandfathered && <Badge tone="outline">2018 FMV</Badge>}
                          {lot.indexed && <Badge tone="outline">indexed</Badge>}
                          {lot.fmvMissing && <Badge tone="warning">FMV?</Badge>}
                        </span>
                      </td>
                      <td className="r">{formatMoney(lot.proceeds)}</td>
                      <td className="r">
                        <Delta value={lot.gain}>{formatMoney(Math.abs(lot.gain))}</Delta>
                      </td>
                    </tr>
                  )),
                ];
              })}
              <tr className="total">
                <td colSpan={6}>Estimated tax</td>
                <td className="r">{formatMoney(tax.total)}</td>
              </tr>
            </tbody>
          </table>
        )}
        <p className="border-t border-line px-4 py-3 text-[12px] text-muted">{soldLotsNote(rows)}</p>
      </Card>
      {year === fyOf(data.asOf) && <TurningLongTerm lots={turningLongTerm(data.positions, memberId, data.asOf)} names={names} />}
    </div>
  );
}

/** The member's lots with a gain that turn long-term within 60 days, soonest first. */
function TurningLongTerm({ lots, names }: { lots: SoonLongLot[]; names: ReadonlyMap<string, string | null | undefined> }) {
  return (
    <Card title="Turning long-term in the next 60 days" sub="Waiting until then moves the gain to the lower long-term rate">
      {lots.length === 0 ? (
        <p className="px-4 py-3 text-[13px] text-muted">No lots with a gain turn long-term in the next 60 days.</p>
      ) : (
        <table className="ledger">
          <thead>
            <tr>
              <th>Holding</th>
              <th>Bought</th>
              <th className="r">Units</th>
              <th className="r">Gain today</th>
              <th>Long-term from</th>
            </tr>
          </thead>
          <tbody>
            {lots.map((lot, i) => (
              <tr key={`${lot.key}-${lot.buyDate}-${i}`}>
                <td>
                  <Link to={`/investments/${lot.key}`} className="text-ink hover:underline">
                    {shortName(names.get(lot.key) ?? "")}
                  </Link>
                </td>
                <td className="whitespace-nowrap">
                  {formatDate(lot.buyDate)}
                  {lot.unknownDate && " *"}
                </td>
                <td className="r">{formatUnits(lot.units)}</td>
                <td className="r">
                  <Delta value={lot.gain}>{formatMoney(lot.gain)}</Delta>
                </td>
                <td className="whitespace-nowrap">{formatDate(lot.longOn)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </Card>
  );
}
