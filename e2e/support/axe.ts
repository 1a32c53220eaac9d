// axe-core in the page under test: what it finds against WCAG 2.0 and 2.1,
// levels A and AA, of impact serious or critical, one line per element.
//
//   expect(await seriousViolations(page), "/settings, dark").toEqual([]);
//   expect(await seriousViolations(page, '[role="dialog"]'), "Add member").toEqual([]);
//
// The engine goes in through the debugging protocol, which the page's content
// security policy does not govern, once per document.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import type { Page } from "playwright-core";

const engine = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];

type Found = { id: string; help: string; nodes: string[] };

/** "color-contrast (Elements must meet minimum color contrast ratio thresholds): .badge — Fix any of …" */
export async function seriousViolations(page: Page, within?: string): Promise<string[]> {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(engine);
  // A dialog fading in or a colour easing to the new theme would be measured half way.
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((animation) => animation.effect?.getComputedTiming().iterations !== Infinity)
        .map((animation) => animation.finished.catch(() => undefined)),
    ),
  );
  const found = await page.evaluate(
    async ([selector, tags]) => {
      const axe = (window as unknown as { axe: { run: (context: unknown, options: unknown) => Promise<AxeResults> } }).axe;
      type AxeResults = { violations: { id: string; impact: string | null; help: string; nodes: { target: string[]; failureSummary?: string }[] }[] };
      const results = await axe.run(selector ?? document, { runOnly: { type: "tag", values: tags }, resultTypes: ["violations"] });
      return results.violations
        .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
        .map((violation) => ({
          id: violation.id,
          help: violation.help,
          nodes: violation.nodes.map((node) => `${node.target.join(" ")} — ${(node.failureSummary ?? "").replace(/\s+/g, " ")}`),
        }));
    },
    [within ?? null, TAGS] as const,
  );
  return (found as Found[]).flatMap((violation) => violation.nodes.map((node) => `${violation.id} (${violation.help}): ${node}`));
}
