import { initials } from "./initials";

export function Avatar({ name, color, size = 22 }: { name: string; color?: string; size?: number }) {
  return (
    <span
      aria-hidden="true"
      className="inline-flex shrink-0 items-center justify-center rounded-full font-semibold text-white select-none"
      style={{ width: size, height: size, fontSize: size * 0.4, background: color || "var(--primary)", lineHeight: 1 }}
    >
      {initials(name)}
    </span>
  );
}
