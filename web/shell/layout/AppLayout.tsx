import { type ReactNode, useRef } from "react";
import { usePortfolio } from "../../app";
import { BrandMark } from "../../ui/BrandMark";
import { MemberSwitcher } from "./MemberSwitcher";
import { NAV_GROUPS } from "./navigation";
import { NavItem } from "./NavItem";
import { SidebarFooter } from "./SidebarFooter";
import { SkipLink } from "./SkipLink";
import { usePageArrival } from "./usePageArrival";
import { sidebarCounts } from "./sidebarCounts";

function Navigation() {
  const counts = sidebarCounts(usePortfolio().data?.p);
  return (
    <nav aria-label="Main" className="flex flex-col gap-3">
      {NAV_GROUPS.map((group) => (
        <div key={group.heading ?? "more"} className={group.heading ? "" : "border-t border-side-2 pt-3"}>
          {group.heading && (
            <h2 className="mb-1 px-2.5 text-[10.5px] font-semibold tracking-[0.08em] text-side-muted uppercase">
              {group.heading}
            </h2>
          )}
          <ul className="flex flex-col gap-0.5">
            {group.items.map((item) => (
              <li key={item.to}>
                <NavItem to={item.to} label={item.label} icon={item.icon} count={item.count && counts[item.count]} />
              </li>
            ))}
          </ul>
        </div>
      ))}
    </nav>
  );
}

/** The unlocked app: the sidebar and the page's scrolling column. */
export function AppLayout({ children }: { children: ReactNode }) {
  const main = useRef<HTMLElement>(null);
  usePageArrival(main);
  return (
    <div className="grid h-full grid-cols-[var(--sidebar-width)_minmax(0,1fr)] print:block print:h-auto">
      {/* Placed fixed, it takes no cell of the grid. */}
      <SkipLink main={main} />
      {/* The footer stays in view; what is above it scrolls by itself when the window is short. */}
      <aside className="no-print flex h-full min-h-0 flex-col bg-side text-side-ink">
        <div className="sidebar-scroll flex min-h-0 flex-col gap-4 overflow-y-auto pt-3 pr-1 pb-3 pl-3">
          <div className="px-1.5">
            <BrandMark tone="reverse" height={21} />
          </div>
          <MemberSwitcher />
          <Navigation />
        </div>
        {/* The room the toasts stand in (see ToastList), so that they hide no link: the sidebar's free space,
            so that a toast moves nothing; only when that is too little does the navigation give way, to scroll. */}
        <div aria-hidden="true" className="min-h-[var(--toast-stack-height,0px)] flex-1" />
        <SidebarFooter />
      </aside>
      <main ref={main} id="main" tabIndex={-1} className="h-full overflow-y-auto outline-none print:h-auto print:overflow-visible">
        <div className="print-area mx-auto max-w-[1440px] px-8 py-6">{children}</div>
      </main>
    </div>
  );
}
