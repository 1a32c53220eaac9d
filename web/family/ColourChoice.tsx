import { type KeyboardEvent, useRef } from "react";
import { joinClasses } from "../ui";
import { MEMBER_COLOUR_NAMES, MEMBER_COLOURS } from "../vault/memberChoices";

const STEPS: Record<string, number> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

/**
 * A member's colour, as a radio group: one Tab stop (the chosen colour, or
 * the first), the arrow keys moving the choice round the colours, each named.
 */
export function ColourChoice({ value, onChange }: { value: string; onChange: (colour: string) => void }) {
  const group = useRef<HTMLDivElement>(null);
  const chosen = MEMBER_COLOURS.findIndex((colour) => colour === value);
  const onKey = (event: KeyboardEvent, at: number) => {
    const step = STEPS[event.key];
    if (!step) return;
    event.preventDefault();
    const next = (at + step + MEMBER_COLOURS.length) % MEMBER_COLOURS.length;
    onChange(MEMBER_COLOURS[next]);
    group.current?.querySelectorAll<HTMLElement>('[role="radio"]')[next]?.focus();
  };
  return (
    <div ref={group} role="radiogroup" aria-label="Colour" className="flex gap-2.5">
      {MEMBER_COLOURS.map((colour, i) => (
        <button
          key={colour}
          type="button"
          role="radio"
          aria-checked={colour === value}
          aria-label={MEMBER_COLOUR_NAMES[colour]}
          title={MEMBER_COLOUR_NAMES[colour]}
          tabIndex={i === Math.max(chosen, 0) ? 0 : -1}
          onClick={() => onChange(colour)}
          onKeyDown={(event) => onKey(event, i)}
          className={joinClasses(
            "size-7 cursor-pointer rounded-full border-2 border-surface",
            colour === value ? "ring-2 ring-primary ring-offset-1 ring-offset-surface" : "hover:opacity-80",
          )}
          style={{ background: colour }}
        />
      ))}
    </div>
  );
}
