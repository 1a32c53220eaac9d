import { CalendarDays } from "lucide-react";
import { type KeyboardEvent, useEffect, useId, useRef, useState } from "react";
import { flushSync } from "react-dom";
import { formatTypedDate } from "../format";
import { CalendarPopup } from "./CalendarPopup";
import { controlClasses } from "./controlClasses";
import { commitDateText, type DateBounds, dateRefusal, formatLabel } from "./dateInputCommit";
import { useFieldControl } from "./fieldContext";
import { useFormState } from "./formContext";
import { joinClasses } from "./joinClasses";
import { OwnMessage } from "./OwnMessage";
import { useDateFormat } from "./useDateFormat";
import { useRefusal } from "./useRefusal";

export type DateInputProps = DateBounds & {
  /** ISO date, or "" for none. */
  value: string | null | undefined;
  /** Called with the ISO date, or "" when the field is cleared. */
  onChange: (iso: string) => void;
  /** Makes the date required: the sentence that refuses it while empty ("Enter when it started."). */
  required?: string;
  invalid?: boolean;
  autoFocus?: boolean;
  className?: string;
  id?: string;
  disabled?: boolean;
  "aria-label"?: string;
};

/**
 * A typed date in the user's format, read when the field is left or Enter is
 * pressed, with a calendar beside it.
 *
 * A text it cannot take (no such date, outside `min`/`max`, refused by
 * `check`) is never reported as a value and never swapped for the previous
 * one: the field keeps the text, shows why, and holds the refusal, so its form
 * will not submit until the text is mended. A date it took earlier that the
 * bounds no longer allow (the start moved past an end) is refused as well,
 * once a submit is tried. Inside a kit form, Enter commits and then submits.
 */
export function DateInput(props: DateInputProps) {
  const { value, onChange, min, max, required, invalid = false, autoFocus, className, id, disabled, "aria-label": ariaLabel } = props;
  const format = useDateFormat();
  const field = useFieldControl();
  const form = useFormState();
  const ownId = useId();
  const current = value || "";
  const [text, setText] = useState(() => formatTypedDate(current, format));
  // Why the last commit refused the text; it stands until the text is committed again.
  const [commitError, setCommitError] = useState<string | null>(null);
  const [calendarOpen, setCalendarOpen] = useState(false);
  const typing = useRef(false);
  // What the field last told its owner, so a blur right after Enter does not
  // report the same change twice when the owner has not re-rendered yet.
  const reported = useRef(current);
  const wrapperRef = useRef<HTMLDivElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);

  const refusal =
    commitError ?? (current ? dateRefusal(current, format, props) : null) ?? (text.trim() === "" && required ? required : null);
  const { ownMessage, showing, show, hide } = useRefusal(inputRef, refusal);

  useEffect(() => {
    reported.current = current;
    if (typing.current) return;
    setText(formatTypedDate(current, format));
    setCommitError(null);
    hide();
  }, [current, format, hide]);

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

  const commit = (showRefusal = true) => {
    const result = commitDateText(text, format, props);
    if (result.kind === "error") {
      setCommitError(result.error);
      if (showRefusal) show();
      return;
    }
    setCommitError(null);
    setText(result.text);
    report(result.iso);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      // The owner's new date (and this field's refusal) must be in place
      // before the form reads them; a plain state update would land after the submit.
      const owner = event.currentTarget.form;
      flushSync(commit);
      if (form && owner) owner.requestSubmit();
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
    setCommitError(null);
    hide();
    setText(formatTypedDate(iso, format));
    closeCalendar();
    report(iso);
  };

  const shownInvalid = invalid || showing || !!field?.invalid;
  const describedBy = joinClasses(ownMessage && ownId, field?.describedBy) || undefined;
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
          aria-required={required ? true : undefined}
          aria-describedby={describedBy}
          placeholder={formatLabel(format)}
          autoFocus={autoFocus}
          disabled={disabled}
          value={text}
          onChange={(event) => {
            setText(event.target.value);
            hide();
          }}
          onInvalid={show}
          onFocus={() => {
            typing.current = true;
          }}
          onBlur={(event) => {
            typing.current = false;
            // Left for a button of the form (Save, Cancel), the sentence waits: shown
            // now, it would move the footer between the press and the release, and the
            // click would miss. A submit shows it through the form, and focus comes
            // back here. Tab goes to the calendar button first, and shows it.
            const next = event.relatedTarget;
            commit(!(next instanceof HTMLButtonElement) || !!wrapperRef.current?.contains(next));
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
        {calendarOpen && (
          <div
            onBlur={(event) => {
              // Tab (or a click) out of the calendar closes it, leaving focus where it went.
              const next = event.relatedTarget;
              if (next instanceof Node && !event.currentTarget.contains(next)) setCalendarOpen(false);
            }}
          >
            <CalendarPopup value={current} min={min} max={max} onPick={pick} onClose={closeCalendar} />
          </div>
        )}
      </div>
      <OwnMessage id={ownId} message={ownMessage} />
    </div>
  );
}
