import { avatarInk } from "./avatarInk";
import { initials } from "./initials";
import { joinClasses } from "./joinClasses";

/**
 * A member's initials on their colour. The edge is drawn in the colour of the
 * text around the avatar, so a colour close to the surface it sits on (the
 * palette's first is the sidebar's own) still shows as a circle.
 */
export function Avatar({ name, color, size = 22 }: { name: string; color?: string; size?: number }) {
  return (
    <span
      aria-hidden="true"
      className="inline-flex shrink-0 items-center justify-center rounded-full font-semibold ring-1 ring-current/35 select-none"
      style={{ width: size, height: size, fontSize: size * 0.4, lineHeight: 1 }}
    >
      <span className={joinClasses("flex size-full items-center justify-center rounded-full", avatarInk(color || undefined))} style={{ background: color || "var(--primary)" }}>
        {initials(name)}
      </span>
    </span>
  );
}
