import { joinClasses } from "./joinClasses";

/** The look shared by text fields, text areas and selects. */
export function controlClasses(invalid: boolean, className?: string): string {
  return joinClasses(
    "block w-full rounded-lg border bg-elevated px-3 text-[13.5px] text-ink placeholder:text-faint transition-colors",
    "focus:border-primary disabled:cursor-not-allowed disabled:opacity-60",
    invalid ? "border-loss focus:border-loss" : "border-control",
    className,
  );
}
