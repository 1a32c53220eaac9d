import { parseJsonObject } from "../data";
import { Card } from "../ui";
import type { ImportRow } from "./importFile";
import { importedOn } from "./importTexts";

const insertedOf = (stats: string | null) => {
  const inserted = parseJsonObject(stats).inserted;
  return typeof inserted === "number" ? String(inserted) : "—";
};

export function RecentImports({ rows }: { rows: readonly ImportRow[] }) {
  if (!rows.length) return null;
  return (
    <Card title="Previous imports">
      <table className="w-full text-[13px]">
        <thead className="text-left text-[11.5px] text-muted">
          <tr className="border-b border-line">
            <th className="px-4 py-2 font-medium">When</th>
            <th className="px-4 py-2 font-medium">File</th>
            <th className="px-4 py-2 font-medium">Investor</th>
            <th className="px-4 py-2 text-right font-medium">New transactions</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.id} className="border-b border-line last:border-0">
              <td className="num px-4 py-2 whitespace-nowrap">{importedOn(row.imported_at)}</td>
              <td className="max-w-[22rem] truncate px-4 py-2 font-mono text-[12px]">{row.file_name}</td>
              <td className="px-4 py-2 text-ink-2">{row.investor ?? "—"}</td>
              <td className="num px-4 py-2 text-right">{insertedOf(row.stats)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </Card>
  );
}
