// The investments pages in the real desktop window on the demo family, seeded
// through the window's own bridge: the holdings by class, and one holding's
// page with the value the finance engine computes for it.
import { describe, expect, it } from "vitest";
import { computePortfolio, loadPortfolioData } from "../web/finance";
import { formatMoney, today } from "../web/format";
import type { DemoFamily } from "../web/demo/demoFamily";
import { useAppWindow } from "./support/appWindow";
import { seedDemoFamilyInWindow } from "./support/windowDemoFamily";

let family: DemoFamily;
const appWindow = useAppWindow({ start: async (window) => (family = await seedDemoFamilyInWindow(window)) });

describe("the investments pages in the desktop window", () => {
  it("groups the holdings by class", async () => {
    const { go, waitForText } = appWindow();
    await go("/investments", "Investments");
    for (const title of ["Stocks & ETFs", "Equity funds", "Debt & hybrid funds", "Infosys Ltd"]) await waitForText(title);
  });

  it("opens a holding's page with the engine's value", async () => {
    const { go, waitForText, throughWindow } = appWindow();
    const { infy } = family.instruments;
    const position = await throughWindow(async () =>
      computePortfolio(await loadPortfolioData(), null, today()).positions.find((each) => each.instrument.id === infy.id && each.memberId === infy.memberId),
    );
    expect(position).toBeDefined();
    await go(`/investments/${infy.id}-${infy.memberId}`, "Infosys Ltd");
    await waitForText(formatMoney(position!.value));
  });
});
