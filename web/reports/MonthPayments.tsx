import { useState } from "react";
import type { MonthRecord } from "../dashboard";
import type { Income } from "../data";
import { Card } from "../ui";
import { MonthIncomeList } from "./MonthIncomeList";
import { longMonth } from "./monthNames";
import { WhereItWentList } from "./WhereItWentList";

/** The disclosure under the month blocks: the selected month's income, to correct, and where it went. */
export function MonthPayments({ month, rows }: { month: MonthRecord; rows: readonly Income[] }) {
  const [open, setOpen] = useState(false);
  return (
    <Card>
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className="flex w-full items-center justify-between px-4 py-3 text-left text-[13.5px] font-medium text-ink hover:bg-soft"
      >
        {longMonth(month.key)} {month.key.slice(0, 4)}: each payment, and correct its income ›
      </button>
      {open && (
        <div className="grid gap-6 border-t border-line p-4 md:grid-cols-2">
          <MonthIncomeList month={month} rows={rows} />
          <WhereItWentList month={month} />
        </div>
      )}
    </Card>
  );
}
