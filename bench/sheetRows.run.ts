// sheet_rows on a statement-sized workbook through the development host:
// (a) 10,000 rows × 10 columns, (b) a 1.5 MB file. Prints the median of the
// runs as the page calls it (`api.sheetRows`: the file's bytes as a list of
// numbers), and the host's part alone: the command sent as JSON text written
// before the clock starts, and of that the byte list's intake (the same call
// with as many bytes that are no spreadsheet, answered as soon as they are
// read). Targets: at least 10× faster than `soffice --headless --convert-to
// csv` on the same file (the host's command; measured when soffice is
// installed), and the intake under a fifth of the host's command.
//
//   npm run bench:sheet-rows       (needs the development host built; set
//                                   CORVANE_DEVHOST to use another build)
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "vitest";
import * as XLSX from "xlsx";
import { api } from "../web/data/api";
import { byteNumbers } from "../web/data/byteNumbers";
import { type Devhost, startDevhost } from "../web/data/testing/devhost";

const warmUps = 2;
const runs = 7;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** A bank statement's shape: dates, texts, amounts, a running balance. */
function workbook(rows: number): Buffer {
  const sheet: unknown[][] = [["Date", "Value date", "Narration", "Reference", "Branch", "Debit", "Credit", "Balance", "Category", "Note"]];
  let balance = 250_000;
  for (let i = 0; i < rows; i++) {
    const day = new Date(Date.UTC(2015, 0, 1 + Math.floor(i / 4)));
    const amount = Math.round(((i * 7919) % 100_000) * 1.37) / 100;
    const debit = i % 3 !== 0;
    balance += debit ? -amount : amount;
    sheet.push([
      day, day, `UPI/${400_000_000 + i}/PAYMENT TO MERCHANT ${i % 97}/okaxis`, `REF${(i * 104_729) % 10_000_000}`,
      `BRANCH ${i % 41}`, debit ? amount : null, debit ? null : amount, Math.round(balance * 100) / 100,
      ["Groceries", "Fuel", "Rent", "Salary", "Utilities"][i % 5], i % 11 === 0 ? "checked" : "",
    ]);
  }
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(sheet, { cellDates: true }), "Statement");
  return XLSX.write(book, { type: "buffer", bookType: "xlsx", compression: true }) as Buffer;
}

/** The fewest rows (in steps of 1,000) whose workbook is at least `bytes` long. */
function workbookOfSize(bytes: number): Buffer {
  for (let rows = 1000; ; rows += 1000) {
    const file = workbook(rows);
    if (file.length >= bytes) return file;
  }
}

async function timed(run: () => Promise<unknown>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < warmUps + runs; i++) {
    const started = performance.now();
    await run();
    if (i >= warmUps) times.push(performance.now() - started);
  }
  return median(times);
}

/**
 * Median milliseconds of soffice converting the file to CSV, or null without
 * soffice. A profile of the run's own (no lock shared with a running office),
 * made by a warm-up conversion so that no timed run pays for its first start.
 */
function sofficeMs(file: Buffer): number | null {
  if (spawnSync("sh", ["-c", "command -v soffice"]).status !== 0) return null;
  const dir = mkdtempSync(join(tmpdir(), "sheet-rows-bench-"));
  try {
    const path = join(dir, "statement.xlsx");
    writeFileSync(path, file);
    const convert = () =>
      execFileSync(
        "soffice",
        ["--headless", `-env:UserInstallation=file://${dir}/profile`, "--convert-to", "csv", "--outdir", join(dir, "out"), path],
        { stdio: "ignore" },
      );
    convert();
    const times: number[] = [];
    for (let i = 0; i < 3; i++) {
      const started = performance.now();
      convert();
      times.push(performance.now() - started);
    }
    return median(times);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** The bridge's JSON text of the call, as UTF-8 bytes. */
const written = (bytes: Uint8Array) => Buffer.from(JSON.stringify({ cmd: "sheet_rows", args: { bytes: byteNumbers(bytes) } }));

async function measure(host: Devhost, label: string, file: Buffer) {
  // As the page calls it, through the bridge that startDevhost installs.
  const { sheetRows } = api;
  const rows = await sheetRows(file);
  const notASheet = Buffer.alloc(file.length, 0x20);
  const intakeAnswer = await sheetRows(notASheet).catch((error: unknown) => `refused: ${String(error)}`);
  const total = await timed(() => sheetRows(file));
  const writing = await timed(async () => written(file));
  const [sheetText, notASheetText] = [written(file), written(notASheet)];
  const command = await timed(() => host.invokeWritten(sheetText));
  const intake = await timed(() => host.invokeWritten(notASheetText).catch(() => null));
  const soffice = sofficeMs(file);
  const share = intake / command;
  console.log(
    `${label}: ${(file.length / 1e6).toFixed(2)} MB, ${rows.length} rows × ${rows[0]?.length ?? 0} columns; ` +
      `as the page calls it ${total.toFixed(1)} ms (the list and its text written in ${writing.toFixed(1)} ms of it); ` +
      `the host's command ${command.toFixed(1)} ms, the byte list's intake ${intake.toFixed(1)} ms of it (${(share * 100).toFixed(0)} %, ` +
      `target under 20 % · ${share < 0.2 ? "met" : "MISSED"}; the intake call answered ${JSON.stringify(String(intakeAnswer).slice(0, 60))}); ` +
      (soffice === null
        ? "soffice is not installed: sheet_rows measured alone"
        : `soffice --convert-to csv median ${soffice.toFixed(0)} ms: the host's command ${(soffice / command).toFixed(1)}× faster · target 10× · ` +
          `${soffice / command >= 10 ? "met" : "MISSED"}; as the page calls it ${(soffice / total).toFixed(1)}×`),
  );
}

test("sheet_rows on statement-sized workbooks", async () => {
  console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  const host = await startDevhost({ createVault: false });
  try {
    await measure(host, "(a) 10,000 × 10", workbook(10_000));
    await measure(host, "(b) 1.5 MB", workbookOfSize(1.5e6));
    console.log(`machine load average ${loadavg().map((n) => n.toFixed(1)).join(" ")}`);
  } finally {
    await host.stop();
  }
});
