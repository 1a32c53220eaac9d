// The main dialogs of the app, each with the page it opens from and the
// control that opens it, for the checks that every dialog must pass.
import type { Locator, Page } from "playwright-core";
import type { DemoFamily } from "../../web/demo/demoFamily";

export type MainDialog = {
  /** Its title. */
  name: string;
  path: (family: DemoFamily) => string;
  opener: (page: Page) => Locator;
};

const inHeader = (page: Page, name: string) => page.locator("header").getByRole("button", { name });

export const MAIN_DIALOGS: MainDialog[] = [
  { name: "Add family member", path: () => "/members", opener: (page) => page.getByRole("button", { name: "Add member" }) },
  { name: "Add a fee or charge", path: (family) => `/loans/${family.assets.homeLoan.id}`, opener: (page) => page.getByRole("button", { name: "Add charge" }) },
  {
    name: "Add FD",
    path: () => "/fixed",
    opener: (page) =>
      page.locator("section").filter({ has: page.getByRole("heading", { name: "Fixed deposits", exact: true }) }).getByRole("button", { name: "Add deposit" }),
  },
  {
    name: "Add transaction",
    path: (family) => `/investments/${family.instruments.infy.id}-${family.instruments.infy.memberId}`,
    opener: (page) => page.getByRole("button", { name: "Add transaction" }),
  },
  { name: "Record a prepayment", path: (family) => `/loans/${family.assets.homeLoan.id}`, opener: (page) => inHeader(page, "Record prepayment") },
  { name: "Add cost", path: (family) => `/property/${family.assets.whitefieldFlat.id}`, opener: (page) => inHeader(page, "Add cost") },
  { name: "Change master password", path: () => "/settings", opener: (page) => page.getByRole("button", { name: "Change master password" }) },
];
