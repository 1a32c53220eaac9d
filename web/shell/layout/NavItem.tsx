import type { LucideIcon } from "lucide-react";
import { NavLink } from "react-router";
import { joinClasses } from "../../ui";

type NavItemProps = { to: string; label: string; icon: LucideIcon; count?: number };

/** A sidebar link; the Dashboard ("/") is current only on "/" itself. A count of 0 is not shown. */
export function NavItem({ to, label, icon: Icon, count = 0 }: NavItemProps) {
  return (
    <NavLink
      to={to}
      end={to === "/"}
      className={({ isActive }) =>
        joinClasses(
          "flex h-8 items-center gap-2.5 rounded-md px-2.5 text-[13.5px] transition-colors",
          isActive ? "bg-side-active font-medium text-side-ink" : "text-side-muted hover:bg-side-2 hover:text-side-ink",
        )
      }
    >
      {({ isActive }) => (
        <>
          <Icon size={16} aria-hidden="true" className="shrink-0" />
          <span className="min-w-0 flex-1 truncate">{label}</span>
          {/* On the current item's green the muted ink is too faint to read. */}
          {count > 0 && <span className={joinClasses("num text-[12px]", isActive ? "text-side-ink" : "text-side-muted")}>{count}</span>}
        </>
      )}
    </NavLink>
  );
}
