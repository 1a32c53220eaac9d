import { ChevronLeft, ChevronRight } from "lucide-react";
import { type KeyboardEvent, useEffect, useRef, useState } from "react";
import { addMonths, today as todayIso } from "../format";
import { calendarStart, clampDate, MONTH_NAMES, monthWeeks, movedDate, spokenDay, WEEKDAY_HEADS, WEEKDAY_NAMES, yearChoices } from "./calendarDays";
import { joinClasses } from "./joinClasses";

export type CalendarPopupProps = {
  value?: string | null;
  min?: string;
  max?: string;
  onPick: (iso: string) => void;
  onClose: () => void;
};

const navButton =
  "flex size-7 shrink-0 cursor-pointer items-center justify-center rounded-md text-ink-2 hover:bg-soft hover:text-ink";
const headSelect =
  "h-7 cursor-pointer rounded-md border border-border bg-elevated px-1 text-[12.5px] text-ink focus:border-primary";

/** A month of days to pick from, driven by mouse or keys. */
export function CalendarPopup({ value, min, max, onPick, onClose }: CalendarPopupProps) {
  const today = todayIso();
  const [focused, setFocused] = useState(() => calendarStart(value, today, min, max));
  const gridRef = useRef<HTMLTableElement>(null);
  const year = Number(focused.slice(0, 4));
  const month = Number(focused.slice(5, 7));

  useEffect(() => {
    gridRef.current?.querySelector<HTMLButtonElement>(`button[data-day="${focused}"]`)?.focus();
  }, [focused]);

  const moveTo = (iso: string) => setFocused(clampDate(iso, min, max));
  // The month and year lists keep the day number, cut to the new month's length.
  const showMonth = (newYear: number, newMonth: number) => moveTo(addMonths(focused, (newYear - year) * 12 + newMonth - month));

  const outside = (iso: string) => (!!min && iso < min) || (!!max && iso > max);

  const onGridKey = (event: KeyboardEvent) => {
    const next = movedDate(focused, event.key);
    if (next === null) return;
    event.preventDefault();
    event.stopPropagation();
    moveTo(next);
  };

  const onPanelKey = (event: KeyboardEvent) => {
    if (event.key !== "Escape") return;
    event.preventDefault();
    event.stopPropagation();
    onClose();
  };

  return (
    <div
      role="dialog"
      aria-label="Choose a date"
      // A press on the panel between its controls keeps focus in it, so that leaving it can be told apart.
      tabIndex={-1}
      onKeyDown={onPanelKey}
      className="enter absolute top-full right-0 z-40 mt-1 w-[264px] rounded-xl border border-border bg-surface p-2.5 shadow-xl outline-none"
    >
      <div className="mb-2 flex items-center gap-1">
        <button type="button" aria-label="Previous month" className={navButton} onClick={() => moveTo(addMonths(focused, -1))}>
          <ChevronLeft size={16} aria-hidden="true" />
        </button>
        <select
          aria-label="Month"
          className={joinClasses(headSelect, "min-w-0 flex-1")}
          value={month}
          onChange={(event) => showMonth(year, Number(event.target.value))}
        >
          {MONTH_NAMES.map((name, i) => (
            <option key={name} value={i + 1}>
              {name}
            </option>
          ))}
        </select>
        <select
          aria-label="Year"
          className={headSelect}
          value={year}
          onChange={(event) => showMonth(Number(event.target.value), month)}
        >
          {yearChoices(Number(today.slice(0, 4)), year).map((choice) => (
            <option key={choice} value={choice}>
              {choice}
            </option>
          ))}
        </select>
        <button type="button" aria-label="Next month" className={navButton} onClick={() => moveTo(addMonths(focused, 1))}>
          <ChevronRight size={16} aria-hidden="true" />
        </button>
      </div>
      <table
        ref={gridRef}
        role="grid"
        aria-label={`${MONTH_NAMES[month - 1]} ${year}`}
        onKeyDown={onGridKey}
        className="w-full table-fixed border-collapse"
      >
        <thead>
          <tr>
            {WEEKDAY_HEADS.map((head, i) => (
              <th key={head} scope="col" aria-label={WEEKDAY_NAMES[i]} className="py-1 text-center text-[11px] font-medium text-muted">
                {head}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {monthWeeks(year, month).map((week) => (
            <tr key={week.find((day) => day !== null)}>
              {week.map((day, i) =>
                day === null ? (
                  <td key={`blank-${i}`} />
                ) : (
                  <td key={day} aria-selected={day === value} className="py-px">
                    <button
                      type="button"
                      data-day={day}
                      aria-label={spokenDay(day)}
                      aria-current={day === today ? "date" : undefined}
                      tabIndex={day === focused ? 0 : -1}
                      disabled={outside(day)}
                      onClick={() => onPick(day)}
                      onFocus={() => day !== focused && setFocused(day)}
                      className={joinClasses(
                        "num mx-auto flex size-8 cursor-pointer items-center justify-center rounded-md text-[12.5px] disabled:cursor-not-allowed disabled:text-faint disabled:opacity-50",
                        day === value
                          ? "bg-primary font-semibold text-on-primary"
                          : joinClasses("text-ink hover:bg-soft", day === today && "ring-1 ring-primary ring-inset"),
                      )}
                    >
                      {Number(day.slice(8))}
                    </button>
                  </td>
                ),
              )}
            </tr>
          ))}
        </tbody>
      </table>
      <div className="mt-2 flex items-center justify-between border-t border-line pt-2">
        <button
          type="button"
          disabled={outside(today)}
          onClick={() => onPick(today)}
          className="cursor-pointer rounded-md px-2 py-1 text-[12.5px] font-medium text-primary hover:bg-soft disabled:cursor-not-allowed disabled:opacity-50"
        >
          Today
        </button>
        <button
          type="button"
          onClick={onClose}
          className="cursor-pointer rounded-md px-2 py-1 text-[12.5px] font-medium text-ink-2 hover:bg-soft"
        >
          Close
        </button>
      </div>
    </div>
  );
}
