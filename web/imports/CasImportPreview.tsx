// The preview of a consolidated account statement: who, which period, and
// the schemes to import.
import { useQuery } from "@tanstack/react-query";
import type { Member } from "../data";
import { formatDate, formatMoney, formatUnits } from "../format";
import { joinClasses, ScrollBox } from "../ui";
import { Fact, Facts, Notes, PreviewCard, PreviewFooter } from "./PreviewParts";
import { carriedCostNotes } from "./cas/carriedCostNotes";
import { isCarriedIn } from "./cas/carriedRows";
import { MemberSelect } from "./MemberSelect";
import type { CasScheme, CasStatement } from "./reading";

const SHOWN_WARNINGS = 4;

function nomineeText(scheme: CasScheme, statement: CasStatement): string {
  if (scheme.nominees.length) return scheme.nominees.join(", ");
  return scheme.kind === "mf" && statement.format === "CAMS_KFIN" ? "none" : "—";
}

/**
 * What the ledger says of the cost that arriving transmission and merger
 * rows bring, for the member and schemes chosen; nothing until it answers.
 * Under the portfolio's key, so a write elsewhere asks again.
 */
function useCarriedCostNotes(fileName: string, statement: CasStatement, selected: ReadonlySet<number>, memberId: number | null): string[] {
  const chosen = statement.schemes.filter((_, i) => selected.has(i));
  const arriving = chosen.some((scheme) => scheme.txns.some(isCarriedIn));
  const { data = [] } = useQuery({
    queryKey: ["portfolio", "carried-cost", fileName, statement.investor.pan, statement.period.to, memberId, [...selected].sort((a, b) => a - b)],
    queryFn: () => carriedCostNotes(statement, chosen, memberId!),
    enabled: arriving && memberId != null,
  });
  return arriving && memberId != null ? data : [];
}

export function CasImportPreview({
  fileName,
  statement,
  members,
  memberId,
  onMember,
  selected,
  onSelected,
  busy,
  error,
  onCancel,
  onImport,
}: {
  fileName: string;
  statement: CasStatement;
  members: readonly Member[];
  memberId: number | null;
  onMember: (memberId: number | null) => void;
  selected: ReadonlySet<number>;
  onSelected: (selected: Set<number>) => void;
  busy: boolean;
  error: string | null;
  onCancel: () => void;
  onImport: () => void;
}) {
  const { investor, period, schemes, warnings } = statement;
  const selectedValue = schemes.reduce((sum, scheme, i) => (selected.has(i) ? sum + (scheme.value ?? 0) : sum), 0);
  const allSelected = schemes.length > 0 && selected.size === schemes.length;
  const toggle = (i: number) => {
    const next = new Set(selected);
    if (next.has(i)) next.delete(i);
    else next.add(i);
    onSelected(next);
  };
  const carried = useCarriedCostNotes(fileName, statement, selected, memberId);
  const notes = [...carried, ...warnings];
  const extra = notes.length - SHOWN_WARNINGS;

  return (
    <PreviewCard fileName={fileName} badge={statement.format === "CAMS_KFIN" ? "CAMS / KFintech" : "NSDL / CDSL"}>
      <Facts>
        <Fact label="Investor" sub={investor.pan ? <span className="font-mono">{investor.pan}</span> : undefined}>
          {investor.name ?? "—"}
        </Fact>
        <Fact label="Period">
          {formatDate(period.from)} – {formatDate(period.to)}
        </Fact>
        <Fact label="Selected value">{formatMoney(selectedValue, true)}</Fact>
        <MemberSelect label="Import into" members={members} memberId={memberId} onChange={onMember} />
      </Facts>
      <Notes notes={[...notes.slice(0, SHOWN_WARNINGS), ...(extra > 0 ? [`+ ${extra} more notes`] : [])]} />
      <ScrollBox label="What the statement holds" vertical className="max-h-[50vh] rounded-lg border border-line">
        <table className="w-full text-[13px]">
          <thead className="sticky top-0 bg-surface text-left text-[11.5px] text-muted">
            <tr className="border-b border-line">
              <th className="w-9 px-3 py-2">
                <input
                  type="checkbox"
                  aria-label="Select all"
                  checked={allSelected}
                  onChange={() => onSelected(allSelected ? new Set() : new Set(schemes.map((_, i) => i)))}
                />
              </th>
              <th className="px-3 py-2 font-medium">Scheme / security</th>
              <th className="px-3 py-2 font-medium">Folio</th>
              <th className="px-3 py-2 text-right font-medium">Txns</th>
              <th className="px-3 py-2 text-right font-medium">Units</th>
              <th className="px-3 py-2 text-right font-medium">Value</th>
              <th className="px-3 py-2 font-medium">Nominee</th>
            </tr>
          </thead>
          <tbody>
            {schemes.map((scheme, i) => (
              <tr key={i} className={joinClasses("border-b border-line last:border-0", !selected.has(i) && "opacity-50")}>
                <td className="px-3 py-2 align-top">
                  <input type="checkbox" aria-label={`Import ${scheme.name}`} checked={selected.has(i)} onChange={() => toggle(i)} />
                </td>
                <td className="px-3 py-2">
                  <div className="font-medium text-ink">{scheme.name}</div>
                  <div className="font-mono text-[11.5px] text-muted">{scheme.isin}</div>
                </td>
                <td className="px-3 py-2 font-mono text-[12px] text-ink-2">{scheme.folio ?? "demat"}</td>
                <td className="num px-3 py-2 text-right">{scheme.txns.length || "—"}</td>
                <td className="num px-3 py-2 text-right">{formatUnits(scheme.closingUnits)}</td>
                <td className="num px-3 py-2 text-right">{scheme.value != null ? formatMoney(scheme.value) : "—"}</td>
                <td className="px-3 py-2 text-[12.5px] text-muted">{nomineeText(scheme, statement)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </ScrollBox>
      <PreviewFooter
        error={error}
        busy={busy}
        disabled={selected.size === 0 || memberId == null}
        label={`Import ${selected.size} ${selected.size === 1 ? "holding" : "holdings"}`}
        onCancel={onCancel}
        onImport={onImport}
      />
    </PreviewCard>
  );
}
