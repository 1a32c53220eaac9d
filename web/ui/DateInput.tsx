import { CalendarDays } from "lucide-react";
import { type KeyboardEvent, useEffect, useId, useRef, useState } from "react";
import { formatTypedDate } from "../format";
import { CalendarPopup } from "./CalendarPopup";
import { controlClasses } from "./controlClasses";
import { commitDateText, formatLabel } from "./dateInputCommit";
import { useFieldControl } from "./fieldContext";
import { joinClasses } from "./joinClasses";
import { useDateFormat } from "./useDateFormat";

export type DateInputProps = {
  /** ISO date, or "" for none. */
  value: string | null | undefined;
  /** Called with the ISO date, or "" when the field is cleared. */
  onChange: (iso: string) => void;
  min?: string;
  max?: string;
  invalid?: boolean;
  autoFocus?: boolean;
  className?: string;
  id?: string;
  disabled?: boolean;
  "aria-label"?: string;
};

/** A typed date in the user's format, read when the field is left, with a calendar beside it. */
export function DateInput({ value, onChange, min, max, invalid = false, autoFocus, className, id, disabled, "aria-label": ariaLabel }: DateInputProps) {
  const format = useDateFormat();
  const field = useFieldControl();
  const errorId = useId();
  const current = value || "";
  const [text, setText] = useState(() => formatTypedDate(current, format));
  const [error, setError] = useState<string | null>(null);
  const [calendarOpen, setCalendarOpen] = useState(false);
  const typing = useRef(false);
  // What the field last told its owner, so a blur right after Enter does not
  // report the same change twice when the owner has not re-rendered yet.
  const reported = useRef(current);
  const wrapperRef = useRef<HTMLDivElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    reported.current = current;
    if (typing.current) return;
    setText(formatTypedDate(current, format));
    setError(null);
  }, [current, format]);

  useEffect(() => {
    if (!calendarOpen) return;
    const onPress = (event: MouseEvent) => {
      if (!wrapperRef.current?.contains(event.target as Node)) setCalendarOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [calendarOpen]);

  const report = (iso: string) => {
    if (iso === reported.current) return;
    reported.current = iso;
    onChange(iso);
  };

  const commit = () => {
    const result = commitDateText(text, format, min, max);
    if (result.kind === "error") {
      setError(result.error);
      return;
    }
    setError(null);
    setText(result.text);
    report(result.iso);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      commit();
    } else if (event.key === "ArrowDown" && event.altKey) {
      event.preventDefault();
      setCalendarOpen(true);
    }
  };

  const closeCalendar = () => {
    setCalendarOpen(false);
    inputRef.current?.focus();
  };

  const pick = (iso: string) => {
    setError(null);
    setText(formatTypedDate(iso, format));
    closeCalendar();
    report(iso);
  };

  const shownInvalid = invalid || error != null || !!field?.invalid;
  const describedBy = [error ? errorId : null, field?.describedBy].filter(Boolean).join(" ") || undefined;
  return (
    <div className={joinClasses("w-full", className)}>
      <div ref={wrapperRef} className="relative">
        <input
          ref={inputRef}
          id={id ?? field?.id}
          type="text"
          inputMode="numeric"
          autoComplete="off"
          aria-label={ariaLabel}
          aria-invalid={shownInvalid || undefined}
          aria-describedby={describedBy}
          placeholder={formatLabel(format)}
          autoFocus={autoFocus}
          disabled={disabled}
          value={text}
          onChange={(event) => setText(event.target.value)}
          onFocus={() => {
            typing.current = true;
          }}
          onBlur={() => {
            typing.current = false;
            commit();
          }}
          onKeyDown={onKeyDown}
          className={controlClasses(shownInvalid, "num h-9 pr-10")}
        />
        <button
          type="button"
          aria-label="Open calendar"
          aria-expanded={calendarOpen}
          disabled={disabled}
          onClick={() => setCalendarOpen((open) => !open)}
          className="absolute top-1/2 right-1 flex size-7 -translate-y-1/2 cursor-pointer items-center justify-center rounded-md text-muted hover:bg-soft hover:text-ink disabled:cursor-not-allowed"
        >
          <CalendarDays size={16} aria-hidden="true" />
        </button>
        {calendarOpen && <CalendarPopup value={current} min={min} max={max} onPick={pick} onClose={closeCalendar} />}
      </div>
      {error && (
        <div id={errorId} className="mt-1 text-[12px] text-loss">
          {error}
        </div>
      )}
    </div>
  );
}
