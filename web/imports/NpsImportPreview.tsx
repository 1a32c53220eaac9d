// The preview of a pension statement: the account it goes into, its
// figures, schemes and contributions.
import { npsGain } from "../finance";
import type { Member } from "../data";
import { formatDate, formatMoney, formatNumber, formatPct } from "../format";
import { Delta, ScrollBox } from "../ui";
import { contributionsCountText, npsNewnessText, withdrawalsText } from "./importTexts";
import { MemberSelect } from "./MemberSelect";
import type { NpsImportTarget } from "./nps";
import { Fact, Facts, Notes, PreviewCard, PreviewFooter } from "./PreviewParts";
import type { NpsStatement } from "./reading";

const classLabels = { E: "Equity", C: "Corporate bonds", G: "Government securities", A: "Alternatives" } as const;

export function NpsImportPreview({
  statement,
  fileName,
  members,
  memberId,
  onMember,
  target,
  busy,
  error,
  onCancel,
  onImport,
}: {
  statement: NpsStatement;
  fileName: string;
  members: readonly Member[];
  memberId: number | null;
  onMember: (memberId: number | null) => void;
  target: NpsImportTarget;
  busy: boolean;
  error: string | null;
  onCancel: () => void;
  onImport: () => void;
}) {
  const { period, contributions } = statement;
  const gain = npsGain(statement.value, statement.totalContribution, statement.totalWithdrawal);
  const own = contributions.reduce((sum, c) => sum + c.employee, 0);
  const employer = contributions.reduce((sum, c) => sum + c.employer, 0);

  return (
    <PreviewCard fileName={fileName} badge={`NPS · Protean · Tier ${statement.tier}`}>
      <Facts>
        <Fact label="Subscriber" sub={<span className="font-mono">PRAN {statement.pran}</span>}>
          {statement.name ?? "—"}
        </Fact>
        <Fact label="Period">
          {period.from ? `${formatDate(period.from)} – ` : "To "}
          {formatDate(period.to)}
        </Fact>
        <Fact label="Goes into" sub={target.newer ? "Balance updated to this statement" : "Older than the balance on record: adds its history only"}>
          {target.assetName ?? `New: NPS Tier ${statement.tier}`}
        </Fact>
        <MemberSelect label="Member" members={members} memberId={memberId} onChange={onMember} />
      </Facts>
      <Facts>
        <Fact label={`Value on ${formatDate(period.to)}`}>{formatMoney(statement.value)}</Fact>
        <Fact
          label="Contributed since opening"
          sub={statement.contributionsCount != null ? `${statement.contributionsCount} contributions` : undefined}
        >
          {formatMoney(statement.totalContribution)}
        </Fact>
        <Fact label="Gain" sub={statement.xirr != null ? `XIRR ${formatPct(statement.xirr)} (Protean)` : undefined}>
          <Delta value={gain}>{formatMoney(gain)}</Delta>
        </Fact>
        <Fact label="Charges to date" sub={statement.totalWithdrawal > 0 ? `Withdrawn ${formatMoney(statement.totalWithdrawal)}` : undefined}>
          {statement.charges != null ? formatMoney(statement.charges) : "—"}
        </Fact>
      </Facts>
      <Notes notes={statement.warnings} />
      {statement.schemes.length > 0 && (
        <ScrollBox label="Schemes" className="rounded-lg border border-line">
          <table className="w-full text-[13px]">
            <thead className="text-left text-[11.5px] text-muted">
              <tr className="border-b border-line">
                <th className="px-3 py-2 font-medium">Scheme</th>
                <th className="px-3 py-2 font-medium">Invests in</th>
                <th className="px-3 py-2 text-right font-medium">Units</th>
                <th className="px-3 py-2 text-right font-medium">NAV{statement.navDate ? ` · ${formatDate(statement.navDate)}` : ""}</th>
                <th className="px-3 py-2 text-right font-medium">Value</th>
                <th className="px-3 py-2 text-right font-medium">Share</th>
              </tr>
            </thead>
            <tbody>
              {statement.schemes.map((scheme, i) => (
                <tr key={i} className="border-b border-line last:border-0">
                  <td className="px-3 py-2">
                    <div className="font-medium text-ink">{scheme.pfm ?? scheme.name}</div>
                    <div className="text-[11.5px] text-muted">Scheme {scheme.assetClass ?? "?"}</div>
                  </td>
                  <td className="px-3 py-2 text-ink-2">{scheme.assetClass ? classLabels[scheme.assetClass] : "—"}</td>
                  <td className="num px-3 py-2 text-right">{formatNumber(scheme.units, 4)}</td>
                  <td className="num px-3 py-2 text-right">{formatNumber(scheme.nav, 4)}</td>
                  <td className="num px-3 py-2 text-right">{formatNumber(scheme.value, 2)}</td>
                  <td className="num px-3 py-2 text-right">{statement.value ? formatPct(scheme.value / statement.value, 0) : "—"}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </ScrollBox>
      )}
      <p className="text-[13px] text-ink-2">
        {contributions.length ? (
          <>
            <b className="text-ink">{contributionsCountText(contributions.length)}</b>: {formatMoney(own)} your own
            {employer > 0 ? `, ${formatMoney(employer)} from the employer` : ""}. {npsNewnessText(contributions.length, target.added)}
          </>
        ) : statement.unreadContributions ? (
          "No contribution could be read from this statement."
        ) : (
          "No contributions in this period."
        )}
        {statement.withdrawals.length > 0 && (
          <span className="mt-1 block">
            {withdrawalsText(statement.withdrawals.length, formatMoney(statement.withdrawals.reduce((sum, w) => sum + w.amount, 0)))}
          </span>
        )}
        {statement.schemeChoice && <span className="mt-1 block text-muted">Scheme choice: {statement.schemeChoice}</span>}
      </p>
      <PreviewFooter error={error} busy={busy} disabled={memberId == null} label="Import statement" onCancel={onCancel} onImport={onImport} />
    </PreviewCard>
  );
}
