// The preview of a bank's deposit list: which column is which, and how each
// deposit stands against the ledger.
import type { Member } from "../data";
import { formatDate, formatMoney, formatNumber } from "../format";
import { Badge, Field, Input, joinClasses, ScrollBox, Select } from "../ui";
import { type FdMatch, fdMatchLabels, isImportable } from "./fd";
import { fdImportButton, leftOutHeading, leftOutLine, missingColumnsLine } from "./importTexts";
import { MemberSelect } from "./MemberSelect";
import { Fact, Facts, Notes, PreviewCard, PreviewFooter } from "./PreviewParts";
import { type FdHeader, type FdMapping, fdImportFields, type FdReadResult } from "./reading";

const SHOWN_LEFT_OUT = 5;

function ColumnPicker({ header, mapping, onMapping, open }: { header: FdHeader; mapping: FdMapping; onMapping: (mapping: FdMapping) => void; open: boolean }) {
  const choose = (key: keyof FdMapping, value: string) => {
    const next: FdMapping = { ...mapping };
    for (const field of fdImportFields) if (value !== "" && next[field.key] === Number(value)) delete next[field.key];
    if (value === "") delete next[key];
    else next[key] = Number(value);
    onMapping(next);
  };
  return (
    <details open={open} className="rounded-lg border border-line px-3 py-2">
      <summary className="cursor-pointer text-[13px] text-ink-2">
        <b className="text-ink">Columns</b> · which column of the file is which. Your choice is remembered for this bank's files.
      </summary>
      <div className="grid grid-cols-2 gap-3 pt-3 lg:grid-cols-4">
        {fdImportFields.map((field) => (
          <Field key={field.key} label={`${field.label}${field.required ? "" : " (optional)"}`}>
            <Select value={mapping[field.key] ?? ""} onChange={(event) => choose(field.key, event.target.value)}>
              <option value="">Not in the file</option>
              {header.header.map((heading, i) => (
                <option key={i} value={i}>
                  {heading || `Column ${i + 1}`}
                </option>
              ))}
            </Select>
          </Field>
        ))}
      </div>
    </details>
  );
}

export function FdImportPreview({
  fileName,
  header,
  read,
  mapping,
  onMapping,
  bank,
  onBank,
  members,
  memberId,
  onMember,
  matches,
  selected,
  onSelected,
  busy,
  error,
  onCancel,
  onImport,
}: {
  fileName: string;
  header: FdHeader;
  read: FdReadResult;
  mapping: FdMapping;
  onMapping: (mapping: FdMapping) => void;
  bank: string;
  onBank: (bank: string) => void;
  members: readonly Member[];
  memberId: number | null;
  onMember: (memberId: number | null) => void;
  matches: readonly FdMatch[];
  selected: ReadonlySet<number>;
  onSelected: (selected: Set<number>) => void;
  busy: boolean;
  error: string | null;
  onCancel: () => void;
  onImport: () => void;
}) {
  const importable = read.rows.map((_, i) => i).filter((i) => isImportable(matches[i].kind));
  const allSelected = importable.length > 0 && importable.every((i) => selected.has(i));
  const missingLabels = read.missing.map((key) => fdImportFields.find((field) => field.key === key)!.label);
  const toggle = (i: number) => {
    const next = new Set(selected);
    if (next.has(i)) next.delete(i);
    else next.add(i);
    onSelected(next);
  };

  return (
    <PreviewCard fileName={fileName} badge="Fixed deposits">
      <Facts>
        <Field label="Bank">
          <Input value={bank} placeholder="e.g. HDFC Bank" onChange={(event) => onBank(event.target.value)} />
        </Field>
        <MemberSelect label="Member" members={members} memberId={memberId} onChange={onMember} />
        <Fact label="Deposits in the file">{read.rows.length}</Fact>
        <Fact label="Total deposited">{formatMoney(read.rows.reduce((sum, row) => sum + row.principal, 0))}</Fact>
      </Facts>
      <ColumnPicker header={header} mapping={mapping} onMapping={onMapping} open={read.missing.length > 0} />
      <Notes notes={read.notes} />
      {read.missing.length > 0 ? (
        <p className="text-[13px] text-warning">{missingColumnsLine(missingLabels)}</p>
      ) : read.rows.length === 0 ? (
        <p className="text-[13px] text-muted">No deposits could be read under these headings. Check the columns above.</p>
      ) : (
        <ScrollBox label="Deposits read" vertical className="max-h-[50vh] rounded-lg border border-line">
          <table className="w-full text-[13px]">
            <thead className="sticky top-0 bg-surface text-left text-[11.5px] text-muted">
              <tr className="border-b border-line">
                <th className="w-9 px-3 py-2">
                  <input
                    type="checkbox"
                    aria-label="Select all"
                    disabled={importable.length === 0}
                    checked={allSelected}
                    onChange={() => onSelected(allSelected ? new Set() : new Set(importable))}
                  />
                </th>
                <th className="px-3 py-2 font-medium">FD number</th>
                <th className="px-3 py-2 text-right font-medium">Amount</th>
                <th className="px-3 py-2 text-right font-medium">Rate</th>
                <th className="px-3 py-2 font-medium">Opened</th>
                <th className="px-3 py-2 font-medium">Matures</th>
                <th className="px-3 py-2 font-medium">In the ledger</th>
              </tr>
            </thead>
            <tbody>
              {read.rows.map((row, i) => {
                const match = matches[i];
                const label = fdMatchLabels[match.kind];
                return (
                  <tr key={row.line} className={joinClasses("border-b border-line last:border-0", !selected.has(i) && "opacity-50")}>
                    <td className="px-3 py-2 align-top">
                      <input
                        type="checkbox"
                        aria-label={row.account_no ? `Import ${row.account_no}` : `Import row ${row.line + 1}`}
                        disabled={!isImportable(match.kind)}
                        checked={selected.has(i)}
                        onChange={() => toggle(i)}
                      />
                    </td>
                    <td className="px-3 py-2">
                      <div className="font-mono text-ink">{row.account_no || "—"}</div>
                      {row.holder && <div className="text-[11.5px] text-muted">{row.holder}</div>}
                    </td>
                    <td className="num px-3 py-2 text-right">{formatMoney(row.principal)}</td>
                    <td className="num px-3 py-2 text-right">{formatNumber(row.rate, 2)}%</td>
                    <td className="num px-3 py-2">{formatDate(row.start)}</td>
                    <td className="num px-3 py-2">{formatDate(row.maturity)}</td>
                    <td className="px-3 py-2">
                      <Badge tone={label.tone}>{label.label}</Badge>
                      {match.why && <div className="mt-0.5 text-[11.5px] text-muted">{match.why}</div>}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </ScrollBox>
      )}
      {read.skipped.length > 0 && (
        <div className="text-[12.5px] text-ink-2">
          <div className="font-medium">{leftOutHeading(read.skipped.length)}</div>
          <ul className="mt-1 flex flex-col gap-0.5 text-muted">
            {read.skipped.slice(0, SHOWN_LEFT_OUT).map((row) => (
              <li key={row.line} className="truncate">
                {leftOutLine(row)}
              </li>
            ))}
            {read.skipped.length > SHOWN_LEFT_OUT && <li>+ {read.skipped.length - SHOWN_LEFT_OUT} more</li>}
          </ul>
        </div>
      )}
      <PreviewFooter
        error={error}
        busy={busy}
        disabled={memberId == null || selected.size === 0 || !bank.trim()}
        label={fdImportButton(selected.size)}
        onCancel={onCancel}
        onImport={onImport}
      />
    </PreviewCard>
  );
}
