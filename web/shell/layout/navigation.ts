// The sidebar's navigation: groups, their items and which count each shows.
import {
  ArrowLeftRight,
  BuildingComplex,
  ChartColumn,
  FileDown,
  Gauge,
  Landmark,
  type LucideIcon,
  PiggyBank,
  Receipt,
  Settings,
  ShieldCheck,
  TrendingUp,
  Users,
  Vault,
} from "lucide-react";
import type { SidebarCountKey } from "./sidebarCounts";

export type NavEntry = { label: string; to: string; icon: LucideIcon; count?: SidebarCountKey };
/** A group without a heading stands after a rule. */
export type NavGroup = { heading: string | null; items: NavEntry[] };

export const NAV_GROUPS: NavGroup[] = [
  {
    heading: "Overview",
    items: [
      { label: "Dashboard", to: "/", icon: Gauge },
      { label: "Wealth growth", to: "/reports", icon: TrendingUp },
      { label: "Cash flow", to: "/cashflow", icon: ArrowLeftRight },
      { label: "Tax planner", to: "/tax", icon: Receipt },
    ],
  },
  {
    heading: "Assets",
    items: [
      { label: "Investments", to: "/investments", icon: ChartColumn, count: "investments" },
      { label: "Fixed income", to: "/fixed", icon: PiggyBank, count: "fixed" },
      { label: "Property & gold", to: "/property", icon: BuildingComplex, count: "property" },
      { label: "Insurance", to: "/insurance", icon: ShieldCheck, count: "insurance" },
    ],
  },
  { heading: "Liabilities", items: [{ label: "Loans", to: "/loans", icon: Landmark, count: "loan" }] },
  {
    heading: "Records",
    items: [
      { label: "Documents vault", to: "/vault", icon: Vault },
      { label: "Import statements", to: "/import", icon: FileDown },
    ],
  },
  {
    heading: null,
    items: [
      { label: "Family members", to: "/members", icon: Users },
      { label: "Settings", to: "/settings", icon: Settings },
    ],
  },
];
