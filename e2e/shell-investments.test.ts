// The investments pages in the real desktop window on the demo family, seeded
// through the window's own bridge: the holdings by class, and one holding's
// page with the value the finance engine computes for it.
import { describe, expect, it } from "vitest";
import { computePortfolio, loadPortfolioData } from "../web/finance";
import { formatMoney, today } from "../web/format";
import type { DemoFamily } from "../web/demo/demoFamily";
import { useAppWindow } from "./support/appWindow";
import { waitFor } from "./support/processes";
import { seedDemoFamilyInWindow } from "./support/windowDemoFamily";

let family: DemoFamily;
const appWindow = useAppWindow({ start: async (window) => (family = await seedDemoFamilyInWindow(window)) });

// The page's text is read while the previous page may still show, so each
// check starts once the new page's own title is up.
const titled = (title: string) =>
  waitFor(`the page titled "${title}"`, async () =>
    (await appWindow().session.execute<string>(`return document.querySelector("h1")?.textContent ?? "";`)).includes(title) ? true : undefined,
  );

describe("the investments pages in the desktop window", () => {
  it("groups the holdings by class", async () => {
    const { go, waitForText } = appWindow();
    await go("/investments");
    await titled("Investments");
    for (const title of ["Stocks & ETFs", "Equity funds", "Debt & hybrid funds", "Infosys Ltd"]) await waitForText(title);
  });

  it("opens a holding's page with the engine's value", async () => {
    const { go, waitForText, throughWindow } = appWindow();
    const { infy } = family.instruments;
    const position = await throughWindow(async () =>
      computePortfolio(await loadPortfolioData(), null, today()).positions.find((each) => each.instrument.id === infy.id && each.memberId === infy.memberId),
    );
    expect(position).toBeDefined();
    await go(`/investments/${infy.id}-${infy.memberId}`);
    await titled("Infosys Ltd");
    await waitForText(formatMoney(position!.value));
  });
});
