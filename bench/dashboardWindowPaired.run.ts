// Two builds of the desktop app against each other, from pressing "Unlock"
// to the dashboard's last panel drawn: the window's figures drift by a
// quarter over minutes on a shared machine, more than most changes move
// them, so the builds take turns on one ledger, a few unlocks each, and
// each round alternates which goes first. Prints every round and each
// build's median.
//
//   CORVANE_APP_A=/tmp/corvane-before CORVANE_APP_B=build/corvane npm run bench:dashboard-window-paired
import { loadavg } from "node:os";
import { resolve } from "node:path";
import { test } from "vitest";
import { benchLedgerName, startWindowDriver, writeBenchLedger } from "./desktopWindow";
import { median } from "./median";

const rounds = Number(process.env.CORVANE_ROUNDS ?? 8);
const unlocksPerTurn = 2;

function builds(): string[] {
  const { CORVANE_APP_A: a, CORVANE_APP_B: b } = process.env;
  if (!a || !b) throw new Error("Name the two app builds to compare in CORVANE_APP_A and CORVANE_APP_B.");
  return [resolve(a), resolve(b)];
}

test("two builds' dashboards from unlock in the desktop window, in turns", async () => {
  const paths = builds();
  console.log(benchLedgerName());
  const times: number[][] = [[], []];
  const driver = await startWindowDriver();
  try {
    const first = await driver.openWindow(paths[0]);
    await writeBenchLedger(first).finally(() => first.close());
    for (let round = 0; round < rounds; round++) {
      for (const build of round % 2 === 0 ? [0, 1] : [1, 0]) {
        const window = await driver.openWindow(paths[build]);
        try {
          // The first unlock of each window warms the app up and is not counted.
          await window.unlock();
          for (let i = 0; i < unlocksPerTurn; i++) times[build].push((await window.unlock()).last);
        } finally {
          await window.close();
        }
      }
      const latest = (build: number) => times[build].slice(-unlocksPerTurn).map((ms) => ms.toFixed(0)).join(", ");
      console.log(`round ${round + 1}: A ${latest(0)} · B ${latest(1)} ms · load ${loadavg()[0].toFixed(1)}`);
    }
    paths.forEach((path, build) =>
      console.log(`${"AB"[build]} ${path}: last panel drawn, median ${median(times[build]).toFixed(0)} ms of ${times[build].length} unlocks`),
    );
  } finally {
    await driver.stop();
  }
});
