// The development host's resident memory across repeated large answers: the
// synthetic family ledger's transactions (about 16 MB of JSON) read through
// `db_query` twenty times. Prints the host's resident size after the first,
// second, tenth and twentieth read; target: the twentieth within 10 % of the
// second and under 200 MiB.
//
//   npm run bench:host-memory      (needs the development host built; set
//                                   CORVANE_DEVHOST to use another build)
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { test } from "vitest";
import { dbBatch } from "../web/data";
import { today } from "../web/format";
import { startDevhost } from "../web/data/testing/devhost";
import { hostProcess } from "./hostProcess";
import { insertStatements, syntheticLedger } from "./syntheticLedger";

const reads = 20;
const mebibytes = (kib: number) => `${(kib / 1024).toFixed(0)} MiB`;

/** Resident memory of a process now, in KiB. */
function rssOf(pid: string | null): number {
  const rss = pid ? /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8")) : null;
  return rss ? Number(rss[1]) : NaN;
}

test("host memory across repeated large answers", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const host = await startDevhost();
  const pid = hostProcess(host.dataDir);
  try {
    for (const batch of insertStatements(syntheticLedger(today()))) await dbBatch(batch);
    console.log(`after seeding: ${mebibytes(rssOf(pid))}`);
    const sizes: number[] = [];
    let answerBytes = 0;
    for (let i = 1; i <= reads; i++) {
      const rows = await host.invoke("db_query", { sql: "SELECT * FROM transactions", params: [] });
      if (i === 1) answerBytes = JSON.stringify(rows).length;
      sizes.push(rssOf(pid));
    }
    const [second, last] = [sizes[1], sizes[reads - 1]];
    const met = last <= second * 1.1 && last < 200 * 1024;
    console.log(
      `answer ${(answerBytes / 1e6).toFixed(1)} MB; host RSS after read 1 ${mebibytes(sizes[0])}, 2 ${mebibytes(second)}, ` +
        `10 ${mebibytes(sizes[9])}, ${reads} ${mebibytes(last)} · target within 10 % of read 2 and under 200 MiB · ${met ? "met" : "MISSED"}`,
    );
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await host.stop();
  }
});
