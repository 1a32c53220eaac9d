// Every path of the unlocked app, with the page's name in the window title.
// The route table renders them; the accessibility sweep of the browser tests
// walks them, so a page added here is checked too.
import { matchPath } from "react-router";

export type PageRoute = {
  path: string;
  /** The page's name for the window title; null where the page's own heading names it (a holding, an asset). */
  title: string | null;
};

export const PAGE_ROUTES = [
  { path: "/", title: "Dashboard" },
  { path: "/investments", title: "Investments" },
  { path: "/investments/:key", title: null },
  { path: "/fixed", title: "Fixed income" },
  { path: "/fixed/:id", title: null },
  { path: "/fixed/nps/:id", title: null },
  { path: "/tax", title: "Tax planner" },
  { path: "/reports", title: "Wealth growth" },
  { path: "/cashflow", title: "Cash flow" },
  { path: "/property", title: "Property & gold" },
  { path: "/property/:id", title: null },
  { path: "/insurance", title: "Insurance" },
  { path: "/insurance/:id", title: null },
  { path: "/loans", title: "Loans" },
  { path: "/loans/:id", title: null },
  { path: "/members", title: "Family members" },
  { path: "/vault", title: "Documents vault" },
  { path: "/import", title: "Import statements" },
  { path: "/settings", title: "Settings" },
] as const satisfies readonly PageRoute[];

export type PagePath = (typeof PAGE_ROUTES)[number]["path"];

export const APP_NAME = "Corvane";

/** The window title: "Investments · Corvane", or the app's name alone without a page. */
export function windowTitle(page: string | null | undefined): string {
  const name = page?.trim();
  return name ? `${name} · ${APP_NAME}` : APP_NAME;
}

/** The route a location shows, or undefined for a path the app sends to "/". Paths match case and all. */
export function routeOf(pathname: string): PageRoute | undefined {
  return PAGE_ROUTES.find((route) => matchPath({ path: route.path, caseSensitive: true }, pathname));
}
