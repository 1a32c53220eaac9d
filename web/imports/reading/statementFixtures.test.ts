// Every statement fixture read as the import page reads it, from the file's
// bytes, compared with the JSON beside it.
import { readdirSync, readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, expect, test, vi } from "vitest";
import { type Devhost, startDevhost } from "../../data/testing/devhost";
import { parseCas } from "./casParse";
import type { CasStatement } from "./casTypes";
import { parseCsv } from "./csv";
import { depositoryFiguresAgree } from "./depositoryRowCheck";
import { bankFromText } from "./fdBank";
import { findFdHeader } from "./fdHeader";
import { readFdRows } from "./fdRows";
import { bankFdSummaryRows, isBankFdSummary } from "./fdSummaryPdf";
import { parseNpsCsv } from "./npsCsv";
import { parseNpsPdf } from "./npsPdf";
import { isNpsStatement } from "./npsStatement";
import { pdfTextLines } from "./pdfTextLines";

// The page's PDF.js needs browser APIs; its legacy build runs in Node.
vi.mock("pdfjs-dist", () => import("pdfjs-dist/legacy/build/pdf.mjs"));

const folder = fileURLToPath(new URL("../fixtures/", import.meta.url));
const fixtures = readdirSync(folder)
  .filter((name) => !name.endsWith(".json"))
  .sort();

// Spreadsheets are read by the native reader, as the page has them read.
let host: Devhost | undefined;
beforeAll(async () => {
  host = await startDevhost({ createVault: false });
});
afterAll(async () => {
  await host?.stop();
});

function fdList(rows: string[][], fileName: string) {
  const header = findFdHeader(rows);
  if (!header) return null;
  return { kind: "fd", bank: bankFromText(rows, header.headerRow, fileName), header, read: readFdRows(rows, header.headerRow, header.mapping) };
}

async function readFixture(name: string, password: string | undefined): Promise<unknown> {
  const bytes = new Uint8Array(readFileSync(folder + name));
  const extension = name.slice(name.lastIndexOf(".") + 1).toLowerCase();
  if (extension === "csv" || ["xls", "xlsx", "xlsb", "ods"].includes(extension)) {
    const rows = extension === "csv" ? parseCsv(new TextDecoder().decode(bytes)) : ((await host!.invoke("sheet_rows", { bytes: [...bytes] })) as string[][]);
    const head = rows.slice(0, 20).map((row) => row.join(" ")).join("\n");
    if (isNpsStatement(head)) return { kind: "nps", statement: parseNpsCsv(rows, extension === "csv" ? "csv" : "sheet") };
    return fdList(rows, name) ?? { kind: "error", message: "not a deposit list" };
  }
  const lines = await pdfTextLines(bytes, password);
  const summary = isBankFdSummary(lines) ? fdList(bankFdSummaryRows(lines), name) : null;
  if (summary) return summary;
  if (isNpsStatement(lines.slice(0, 60).join("\n"))) return { kind: "nps", statement: parseNpsPdf(lines) };
  try {
    return { kind: "cas", statement: parseCas(lines) };
  } catch (error) {
    return { kind: "error", message: (error as Error).message };
  }
}

/** References of contributions and withdrawals are hashes: checked for shape and uniqueness, then left out (also of the file's other tier). */
function withoutRefs(read: unknown): unknown {
  const result = read as { kind: string; statement?: NpsRefs };
  if (result.kind !== "nps" || !result.statement?.contributions) return read;
  return { ...result, statement: statementWithoutRefs(result.statement) };
}

type Referenced = { ref: string };
type NpsRefs = { contributions?: Referenced[]; withdrawals?: Referenced[]; otherTier?: NpsRefs };

function statementWithoutRefs(statement: NpsRefs): NpsRefs {
  const refs = [...(statement.contributions ?? []), ...(statement.withdrawals ?? [])].map((c) => c.ref);
  expect(refs.every((ref) => /^nps:[0-9a-z]+$/.test(ref))).toBe(true);
  expect(new Set(refs).size).toBe(refs.length);
  const bare = (list: Referenced[] | undefined) => list?.map(({ ref: _ref, ...row }) => row);
  return {
    ...statement,
    contributions: bare(statement.contributions) as Referenced[] | undefined,
    withdrawals: bare(statement.withdrawals) as Referenced[] | undefined,
    ...(statement.otherTier ? { otherTier: statementWithoutRefs(statement.otherTier) } : {}),
  };
}

test.each(fixtures)("%s", async (name) => {
  const { password, ...expected } = JSON.parse(readFileSync(`${folder}${name}.json`, "utf8")) as { password?: string };
  expect(withoutRefs(await readFixture(name, password))).toEqual(expected);
});

// A statement prints its own arithmetic: each holding's units at its price
// make its value. Every holding read from a fixture is held to it, to the
// rupee or to what rounding the price as read (never finer than as printed)
// can move the value by, so a figure read from the wrong column shows.
const expectedOf = (name: string) => JSON.parse(readFileSync(`${folder}${name}.json`, "utf8")) as { password?: string; kind: string };
const statementFixtures = fixtures.filter((name) => name.endsWith(".pdf") && expectedOf(name).kind === "cas");
test.each(statementFixtures)("%s: every holding's units at its price make its value", async (name) => {
  const read = (await readFixture(name, expectedOf(name).password)) as { statement: CasStatement };
  const priced = read.statement.schemes.filter((scheme) => scheme.nav !== null && scheme.value !== null);
  expect(priced.length).toBeGreaterThan(0);
  for (const { name: scheme, closingUnits, nav, value } of priced) {
    expect(depositoryFiguresAgree(closingUnits, nav, value, String(nav)), `${scheme}: ${closingUnits} × ${nav} against ${value}`).toBe(true);
  }
});
