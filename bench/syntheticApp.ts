// The dashboard benchmarks' set-up: the development host on a fresh folder
// with the synthetic twenty-year family ledger in a new vault, its market
// services answered on loopback (the background price run must not wait on
// the internet).
import { startDevhost } from "../e2e/support/devhost";
import { DEVHOST_PASSWORD } from "../web/testing/devhost";
import { startFakeMarket } from "../web/testing/fakeMarket";
import { today } from "../web/shell/format";
import { insertStatements, syntheticLedger } from "./syntheticLedger";

export async function startSyntheticApp() {
  const market = await startFakeMarket();
  const host = await startDevhost({ endpoints: market.endpoints });
  const stop = async () => {
    await host.stop();
    await market.stop();
  };
  try {
    await host.invoke("vault_create", { password: DEVHOST_PASSWORD });
    const ledger = syntheticLedger(today());
    for (const batch of insertStatements(ledger)) await host.invoke("db_batch", { statements: batch });
    return { host, ledger, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}

/** Whether the dashboard's last panel is drawn, checked in the page every frame. */
export const lastPanelDrawn = () => {
  const text = document.querySelector("main")?.innerText ?? "";
  return (
    ["Largest holdings", "This month", "Returns by asset class", "Wealth over time", "Next 12 months"].every((title) => text.includes(title)) &&
    !text.includes("Loading…") &&
    document.querySelectorAll("svg.recharts-surface").length >= 3
  );
};
