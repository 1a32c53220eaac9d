import { joinClasses } from "./joinClasses";

export type SwitchProps = { checked: boolean; onChange: (checked: boolean) => void; label: string; disabled?: boolean };

export function Switch({ checked, onChange, label, disabled }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      disabled={disabled}
      onClick={() => onChange(!checked)}
      className={joinClasses(
        "relative inline-flex h-[18px] w-8 shrink-0 cursor-pointer items-center rounded-full border border-transparent transition-colors disabled:cursor-not-allowed disabled:opacity-55",
        checked ? "bg-primary" : "bg-control",
      )}
    >
      <span
        aria-hidden="true"
        className={joinClasses(
          "absolute top-px left-px size-[14px] rounded-full bg-white shadow-sm transition-transform",
          checked && "translate-x-[14px]",
        )}
      />
    </button>
  );
}
