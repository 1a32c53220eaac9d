import { joinClasses } from "../ui";
import { barParts, type ChangeFigures } from "./threePartBar";

/** A month's or year's change in its three parts, widths in proportion to their sizes. */
export function ThreePartBar({ figures, className }: { figures: ChangeFigures; className?: string }) {
  const parts = barParts(figures);
  const total = parts.reduce((sum, part) => sum + Math.abs(part.amount), 0);
  return (
    <div aria-hidden="true" className={joinClasses("flex h-2 w-full gap-px overflow-hidden rounded-full bg-sunken", className)}>
      {parts.map((part) => (
        <span key={part.part} className="block h-full" style={{ width: `${(Math.abs(part.amount) / total) * 100}%`, background: part.color }} />
      ))}
    </div>
  );
}
