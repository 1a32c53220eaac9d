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
    <nav aria-label="Main" className="flex flex-col gap-4">
      {NAV_GROUPS.map((group) => (
        <div key={group.heading ?? "more"} className={group.heading ? "" : "border-t border-side-2 pt-4"}>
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
      <aside className="no-print flex h-full flex-col gap-5 overflow-y-auto bg-side px-3 py-4 text-side-ink">
        <div className="px-1.5">
          <BrandMark tone="reverse" height={21} />
        </div>
        <MemberSwitcher />
        <Navigation />
        <SidebarFooter />
      </aside>
      <main ref={main} id="main" tabIndex={-1} className="h-full overflow-y-auto outline-none print:h-auto print:overflow-visible">
        <div className="print-area mx-auto max-w-[1440px] px-8 py-6">{children}</div>
      </main>
    </div>
  );
}
