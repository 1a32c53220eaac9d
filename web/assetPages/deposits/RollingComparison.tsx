import type { Bank, RollingComparison as Comparison } from "../../finance";
import { joinClasses, ScrollBox } from "../../ui";
import { rollingComparisonText } from "./rollingComparisonText";

/** What the same money would be worth rolled at one length on the bank's cards. */
export function RollingComparison({ comparison, bank }: { comparison: Comparison; bank: Bank }) {
  const text = rollingComparisonText(comparison, bank);
  if (!text) return null;
  if (text.kind === "note") return <p className="text-[13px] text-ink-2">{text.text}</p>;
  return (
    <div className="flex flex-col gap-2">
      <h3 className="text-[13px] font-semibold text-ink">The same money, rolled at one length</h3>
      <p className="text-[13px] text-ink-2">{text.sentence}</p>
      <ScrollBox label="The same money, rolled at one length" className="-mx-4">
        <table className="ledger [&_td:first-child]:pl-4 [&_th:first-child]:pl-4">
          <thead>
            <tr>
              <th>Path</th>
              <th className="r">{text.worthOn}</th>
              <th className="r">Against yours</th>
            </tr>
          </thead>
          <tbody>
            {text.rows.map((row) => (
              <tr key={row.label}>
                <td className={joinClasses(row.yours && "font-semibold text-ink")}>{row.label}</td>
                <td className={joinClasses("r num", row.yours && "font-semibold")}>{row.value}</td>
                <td className="r num">{row.against}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </ScrollBox>
    </div>
  );
}
