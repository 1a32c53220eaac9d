// The dashboard benchmarks' set-up: the development host on a fresh folder
// with the synthetic twenty-year family ledger in a new vault, its market
// services answered on loopback (the background price run must not wait on
// the internet).
import { startDevhost } from "../e2e/support/devhost";
import { DEVHOST_PASSWORD } from "../web/data/testing/devhost";
import { startFakeMarket } from "../web/testing/fakeMarket";
import { today } from "../web/format";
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

/**
 * Whether the dashboard's last panel is drawn, checked in the page every
 * frame: every panel's title, nothing loading, and three charts at their
 * measured width (a chart first renders one pixel wide, until its container
 * has been measured).
 */
export const lastPanelDrawn = () => {
  const text = document.querySelector("main")?.innerText ?? "";
  const sizedCharts = [...document.querySelectorAll("svg.recharts-surface")].filter((svg) => Number(svg.getAttribute("width")) > 1);
  return (
    ["Largest holdings", "This month", "Returns by asset class", "Wealth over time", "Next 12 months"].every((title) => text.includes(title)) &&
    !text.includes("Loading…") &&
    sizedCharts.length >= 3
  );
};

/** Each stage's milliseconds from pressing "Unlock": the frame, the net-worth hero, the last panel. */
export type UnlockStages = { unlock: number; hero: number; last: number };

/**
 * A script expression for the page, once the password is typed: presses
 * "Unlock" and watches every frame until the last panel is drawn, timing
 * each stage there, so that no polling from outside adds to the figures.
 * It resolves with the stages, or rejects after `timeout` ms with what the
 * page shows.
 */
export function pressUnlockAndWatch(timeout: number): string {
  return `new Promise((resolve, reject) => {
  const button = [...document.querySelectorAll("button")].find((candidate) => candidate.textContent.trim() === "Unlock");
  if (!button) return reject(new Error("no Unlock button"));
  const lastPanelDrawn = ${lastPanelDrawn.toString()};
  const heroDrawn = () => /net worth/i.test(document.querySelector("main")?.innerText ?? "");
  const started = performance.now();
  const stages = {};
  const watch = () => {
    const now = performance.now() - started;
    if (stages.unlock === undefined && document.querySelector('nav[aria-label="Main"]')) stages.unlock = now;
    if (stages.hero === undefined && heroDrawn()) stages.hero = now;
    if (stages.unlock !== undefined && stages.hero !== undefined && lastPanelDrawn()) return resolve({ ...stages, last: now });
    if (now > ${timeout}) return reject(new Error("not drawn after ${timeout} ms; the page shows: " + document.body.innerText));
    requestAnimationFrame(watch);
  };
  button.click();
  requestAnimationFrame(watch);
})`;
}
