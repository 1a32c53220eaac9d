import { DASH, formatMoney, formatMoneyShort, formatPct } from "../format";
import { Delta } from "../ui";

// The arrow and colour carry the sign, so the figure is shown without one.

export function MoneyChange({ value, full = false, className }: { value: number; full?: boolean; className?: string }) {
  return (
    <Delta value={value} className={className}>
      {full ? formatMoney(Math.abs(value)) : formatMoneyShort(Math.abs(value))}
    </Delta>
  );
}

export function PctChange({ value, digits = 1, className }: { value: number | null; digits?: number; className?: string }) {
  return (
    <Delta value={value} className={className}>
      {value === null ? DASH : formatPct(Math.abs(value), digits)}
    </Delta>
  );
}
