import { useEffect, useRef } from "react";
import { createPortal } from "react-dom";
import markUrl from "../../assets/images/cv-mark.svg";
import { categoryColor } from "../charts";
import type { Portfolio } from "../finance";
import type { DocumentRow, Member } from "../data";
import { formatDate, formatMoney, formatMoneyShort, formatPct, today } from "../format";
import { Button, joinClasses, tableParts, useModal } from "../ui";
import {
  type AccountGroup,
  accountGroups,
  glanceOf,
  isMonospaceColumn,
  isNumericColumn,
  memberBalances,
  NOWRAP_COLUMNS,
  paperRows,
  printedTopics,
  type SheetCell,
} from "./emergencySheet";
import type { TopicText } from "./emergencyTopics";

/** Rows of a table part: with wrapped names, still less than a sheet. */
const PART_ROWS = 14;

export type EmergencySheetPrintProps = {
  familyName: string;
  topics: TopicText[];
  portfolio: Portfolio;
  members: Member[];
  documents: DocumentRow[];
  onClose: () => void;
};

/**
 * The sheet as it prints, over the page. While it is shown the body carries
 * `printing-report`, so that the print rules hide everything but this element.
 */
export function EmergencySheetPrint({ familyName, topics, portfolio, members, documents, onClose }: EmergencySheetPrintProps) {
  const previewRef = useRef<HTMLDivElement>(null);
  useModal(previewRef, previewRef, onClose);
  useEffect(() => {
    document.body.classList.add("printing-report");
    return () => document.body.classList.remove("printing-report");
  }, []);

  const date = formatDate(today());
  const printed = printedTopics(topics);
  const anyTopic = printed.letter !== null || printed.others.length > 0;
  const glance = glanceOf(portfolio);
  const balances = memberBalances(portfolio, members);
  const allocation = portfolio.allocation.filter((slice) => slice.value > 0);
  const allocationTotal = allocation.reduce((sum, slice) => sum + slice.value, 0);

  return createPortal(
    <div
      ref={previewRef}
      id="print-report"
      role="dialog"
      tabIndex={-1}
      aria-modal="true"
      aria-label="Emergency sheet, print preview"
      className="fixed inset-0 z-50 overflow-auto bg-sunken outline-none print:static print:overflow-visible print:bg-white"
    >
      <div className="no-print sticky top-0 z-10 flex flex-wrap items-center gap-x-4 gap-y-1 border-b border-border bg-surface px-6 py-3 text-[13px]">
        <div className="font-semibold text-ink">Print preview</div>
        <div className="min-w-0 flex-1 text-ink-2">
          To email it, choose <b>Print to File</b> in the print dialog.
          {printed.leftOut.length > 0 && <> Left out because they're blank: {printed.leftOut.join(", ")}.</>}
        </div>
        <Button onClick={onClose}>Close</Button>
        <Button variant="primary" onClick={() => window.print()}>
          Print or save as PDF
        </Button>
      </div>
      <article className="mx-auto my-6 max-w-[794px] bg-white px-12 py-10 text-[12.5px] leading-relaxed text-[#1b1f1d] shadow-sm print:m-0 print:max-w-none print:p-0 print:shadow-none">
        <header className="flex items-start justify-between gap-6 border-b border-[#d9dcd9] pb-4">
          <div className="flex items-center gap-2 text-[15px] font-semibold">
            <img src={markUrl} alt="" aria-hidden="true" width={22} height={22} />
            Corvane
          </div>
          <div className="text-right text-[11.5px] text-[#5b625e]">
            <div>Prepared {date}</div>
            <div>Private. Keep it with your will.</div>
          </div>
        </header>
        <h1 className="mt-5 text-[24px] leading-tight font-semibold">{familyName}</h1>
        <p className="mt-1 text-[#5b625e]">What to do first, who to call, and everything we own.</p>

        {printed.letter && (
          <section className="mt-6">
            <h2 className="text-[15px] font-semibold">{printed.letter.title}</h2>
            <p className="mt-2 whitespace-pre-wrap">{printed.letter.text}</p>
          </section>
        )}
        {printed.others.map((topic) => (
          <section key={topic.title} className="mt-6 break-inside-avoid">
            <h2 className="text-[15px] font-semibold">{topic.title}</h2>
            <p className="mt-2 whitespace-pre-wrap">{topic.text}</p>
          </section>
        ))}

        <section className={joinClasses("mt-8", anyTopic && "break-before-page")}>
          <h2 className="text-[17px] font-semibold">What we own, at a glance</h2>
          <div className="mt-3 grid grid-cols-4 gap-4">
            <Figure label="Net worth" value={formatMoney(glance.netWorth)} />
            {glance.lifeCover > 0 && <Figure label="Life cover" value={formatMoney(glance.lifeCover)} />}
            {glance.healthCover > 0 && <Figure label="Health cover" value={formatMoney(glance.healthCover)} />}
            <Figure label="Accounts listed" value={String(glance.accounts)} />
          </div>
          <p className="mt-2 text-[#5b625e]">
            {formatMoneyShort(glance.assets)} in assets
            {glance.liabilities > 0 && `, less ${formatMoneyShort(glance.liabilities)} of loans`}.
          </p>
          {allocation.length > 0 && (
            <div className="mt-3 break-inside-avoid">
              <div className="flex h-2.5 gap-[2px] overflow-hidden rounded-full">
                {allocation.map((slice) => (
                  <span key={slice.key} style={{ flexGrow: slice.value, flexBasis: 0, background: categoryColor(slice.key) }} />
                ))}
              </div>
              <div className="mt-2 flex flex-wrap gap-x-4 gap-y-1 text-[11.5px]">
                {allocation.map((slice) => (
                  <span key={slice.key} className="inline-flex items-center gap-1.5">
                    <span className="inline-block size-2.5 rounded-[3px]" style={{ background: categoryColor(slice.key) }} />
                    {slice.label} <span className="num text-[#5b625e]">{formatPct(slice.value / allocationTotal, 0)}</span>
                    <span className="num">{formatMoneyShort(slice.value)}</span>
                  </span>
                ))}
              </div>
            </div>
          )}
          {balances.length > 1 && (
            <SheetTable
              columns={["Family member", "Owns", "Owes", "Net"]}
              rows={balances.map((row) => [
                { text: row.member.name },
                { text: formatMoney(row.owns) },
                { text: row.owes > 0 ? formatMoney(row.owes) : "—" },
                { text: formatMoney(row.net) },
              ])}
              numeric={(index) => index > 0}
            />
          )}
        </section>

        <section className="mt-8">
          <h2 className="text-[17px] font-semibold">Every account</h2>
          <p className="mt-1 text-[11.5px] text-[#5b625e]">
            Values are as of {date}: funds at the latest NAV, shares at the last market price, deposits and schemes estimated from their rates.
            Nominees marked “not set” need updating with the institution.
          </p>
          {accountGroups(portfolio, members).map((group) => (
            <AccountTable key={group.title} group={group} />
          ))}
        </section>

        {documents.length > 0 && (
          <section className="mt-8 break-inside-avoid">
            <h2 className="text-[17px] font-semibold">Papers in the vault</h2>
            <p className="mt-1 text-[11.5px] text-[#5b625e]">
              Scanned copies are stored encrypted in Corvane on this computer. Open the app with the master password or the recovery key to read them.
            </p>
            <SheetTable columns={["Document", "Kind", "For", "Expires"]} rows={paperRows(documents, members)} numeric={() => false} />
          </section>
        )}

        <footer className="mt-10 border-t border-[#d9dcd9] pt-3 text-[11px] text-[#5b625e]">
          Prepared with Corvane on {date}. Values change; check with each institution before acting on them.
        </footer>
      </article>
    </div>,
    document.body,
  );
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div>
      <div className="text-[10.5px] font-semibold tracking-[0.08em] text-[#5b625e] uppercase">{label}</div>
      <div className="num text-[16px] font-semibold">{value}</div>
    </div>
  );
}

function AccountTable({ group }: { group: AccountGroup }) {
  const numeric = (index: number) => isNumericColumn(group.columns, index);
  const totalAt = group.columns.indexOf(group.totalColumn);
  const totalRow: SheetCell[] = group.columns.map((_, index) =>
    index === 0 ? { text: group.totalLabel } : index === totalAt ? { text: formatMoney(group.total) } : { text: "" },
  );
  return (
    <div className="mt-5">
      <h3 className="text-[13.5px] font-semibold">{group.title}</h3>
      <SheetTable columns={group.columns} rows={group.rows} numeric={numeric} total={totalRow} />
    </div>
  );
}

function SheetTable({ columns, rows, numeric, total }: { columns: string[]; rows: SheetCell[][]; numeric: (index: number) => boolean; total?: SheetCell[] }) {
  const cellClass = (head: string, index: number) =>
    joinClasses(
      "border-b border-[#e4e6e4] px-2 py-1.5 align-top",
      numeric(index) && "num text-right",
      isMonospaceColumn(head) && "font-mono text-[11.5px]",
      NOWRAP_COLUMNS.has(head) && "whitespace-nowrap",
    );
  const parts = tableParts(rows, PART_ROWS);
  // On screen the parts read as one table; on paper each part is kept whole and shows the heading.
  return parts.map((part, partIndex) => (
    <table key={partIndex} className={joinClasses("print-whole w-full border-collapse text-[11.5px]", partIndex === 0 && "mt-2")}>
      <thead className={partIndex > 0 ? "print-part-head hidden" : undefined}>
        <tr>
          {columns.map((head, index) => (
            <th
              key={head}
              className={joinClasses(
                "border-b border-[#c9cdca] px-2 py-1.5 text-left text-[10.5px] font-semibold tracking-[0.06em] text-[#5b625e] uppercase",
                numeric(index) && "text-right",
                NOWRAP_COLUMNS.has(head) && "whitespace-nowrap",
              )}
            >
              {head}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {part.map((row, rowIndex) => (
          <tr key={rowIndex} className="break-inside-avoid">
            {row.map((cell, index) => (
              <td key={index} className={cellClass(columns[index], index)}>
                {cell.flag ? <span className="rounded border border-[#c2410c] px-1 text-[10.5px] font-semibold text-[#c2410c]">{cell.text}</span> : cell.text}
              </td>
            ))}
          </tr>
        ))}
        {total && partIndex === parts.length - 1 && (
          <tr className="font-semibold">
            {total.map((cell, index) => (
              <td key={index} className={joinClasses("px-2 py-1.5", numeric(index) && "num text-right")}>
                {cell.text}
              </td>
            ))}
          </tr>
        )}
      </tbody>
    </table>
  ));
}
