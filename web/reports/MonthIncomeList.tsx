import { useState } from "react";
import type { MonthRecord } from "../dashboard";
import { useInvalidateAll } from "../app";
import { errorMessage, type Income, setIncomeOverride } from "../data";
import { formatMoney, today } from "../format";
import { Badge, Button, Form, Input, SubmitButton, useToast } from "../ui";
import { CORRECTION_REQUIRED, correctionRefusal, monthCorrection } from "./cashFlowFigures";
import { longMonth } from "./monthNames";

/** A month's income entries; past months can be corrected, or the correction removed. */
export function MonthIncomeList({ month, rows }: { month: MonthRecord; rows: readonly Income[] }) {
  const [editing, setEditing] = useState<number | null>(null);
  const [text, setText] = useState("");
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const title = `${longMonth(month.key)} ${month.key.slice(0, 4)}`;
  const past = month.key < today().slice(0, 7);

  const write = async (id: number, amount: number | null) => {
    const row = rows.find((entry) => entry.id === id);
    if (!row) return;
    try {
      await setIncomeOverride(row, month.key, amount);
      await invalidateAll();
      toast("Saved");
      setEditing(null);
    } catch (failure) {
      toast(errorMessage(failure), "err");
    }
  };
  const save = (id: number) => {
    const result = monthCorrection(text);
    if ("error" in result) throw new Error(result.error);
    return write(id, result.amount);
  };

  return (
    <div>
      <div className="label-caps mb-1.5">Income · {title}</div>
      {month.incomeItems.length === 0 && <p className="text-[12.5px] text-muted">No income this month.</p>}
      <ul className="space-y-1.5 text-[13px]">
        {month.incomeItems.map((item) => (
          <li key={item.id}>
            <div className="flex items-center gap-2">
              <span className="min-w-0 flex-1 truncate text-ink">{item.name}</span>
              {item.corrected && <Badge tone="outline">corrected</Badge>}
              <span className="num font-medium text-ink">{formatMoney(item.amount)}</span>
              {past && editing !== item.id && (
                <Button
                  size="sm"
                  variant="ghost"
                  onClick={() => {
                    setEditing(item.id);
                    setText(String(item.amount));
                  }}
                >
                  Correct
                </Button>
              )}
              {past && item.corrected && editing !== item.id && (
                <Button size="sm" variant="ghost" onClick={() => void write(item.id, null)}>
                  Reset
                </Button>
              )}
            </div>
            {editing === item.id && (
              <Form className="mt-1.5 flex flex-wrap items-start gap-2" onSubmit={() => save(item.id)}>
                <div className="w-40">
                  <Input
                    aria-label={`${item.name} in ${title}`}
                    autoFocus
                    inputMode="decimal"
                    required={CORRECTION_REQUIRED}
                    check={correctionRefusal}
                    value={text}
                    onChange={(event) => setText(event.target.value)}
                  />
                </div>
                <SubmitButton size="sm">Save</SubmitButton>
                <Button size="sm" variant="ghost" onClick={() => setEditing(null)}>
                  Cancel
                </Button>
              </Form>
            )}
          </li>
        ))}
      </ul>
    </div>
  );
}
