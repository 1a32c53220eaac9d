// The importers against a real ledger: the committed statement fixtures read
// as the page reads them, written through the development host, and written
// again to show that a second import adds nothing.
import { readdirSync, readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { dbBatch, dbExecute, dbFirst, dbQuery, type Member, saveMember } from "../data";
import { loadPortfolio, npsFyContributions, taxClassOf } from "../finance";
import { DEVHOST_PASSWORD } from "../data/testing/devhost";
import { installBridge } from "../data/testing/installBridge";
import { useMarketLedger } from "../testing/marketLedger";
import { importCas } from "./cas";
import { carriedCostNotes } from "./cas/carriedCostNotes";
import { importFdRows, rememberFdMapping } from "./fd";
import { EMPTY_FILE, type FdList, type ImportRead, readImportFile } from "./importFile";
import { importNps, npsImportTarget } from "./nps";
import {
  type CasScheme,
  type CasStatement,
  type CasTransaction,
  casDuplicateIndices,
  casRowsWithOpening,
  casSourceRef,
  NOT_A_PDF,
  parseCas,
  readFdRows,
} from "./reading";

// The page's PDF.js needs browser APIs; its legacy build runs in Node.
vi.mock("pdfjs-dist", () => import("pdfjs-dist/legacy/build/pdf.mjs"));

const ledger = useMarketLedger();

// The shared ledger set-up leaves these tables alone.
beforeEach(async () => {
  await dbBatch([{ sql: "DELETE FROM imports" }, { sql: "DELETE FROM folios" }]);
});

const folder = fileURLToPath(new URL("./fixtures/", import.meta.url));
const fixtureFile = (name: string) => {
  const bytes = readFileSync(folder + name);
  return { name, arrayBuffer: async () => bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer };
};
const textFile = (name: string, text: string) => ({ name, arrayBuffer: async () => new TextEncoder().encode(text).buffer as ArrayBuffer });
const passwordOf = (name: string): string | undefined => JSON.parse(readFileSync(`${folder}${name}.json`, "utf8")).password;

async function family(): Promise<Member[]> {
  await saveMember({ name: "Ravi Rao" });
  await saveMember({ name: "Asha Rao", pan: "ABCDE1234F" });
  return dbQuery<Member>("SELECT * FROM members ORDER BY id");
}

const read_ = (name: string, members: Member[]) => read(name, "cas", members);

async function read<K extends ImportRead["kind"]>(name: string, kind: K, members: Member[]) {
  const got = await readImportFile(fixtureFile(name), passwordOf(name), members);
  expect(got.kind).toBe(kind);
  return got as Extract<ImportRead, { kind: K }>;
}

type Bridge = Parameters<typeof installBridge>[0];
const installedBridge = () => (globalThis as { window: { __CORVANE__: Bridge } }).window.__CORVANE__;

/** The work's result and the write batches it sent; `beforeBatch` runs before each is sent. */
async function withBatches<T>(work: () => Promise<T>, beforeBatch: () => Promise<unknown> = async () => {}): Promise<{ result: T; batches: number }> {
  const bridge = installedBridge();
  let batches = 0;
  const restore = installBridge({
    ...bridge,
    invoke: async (command, args, options) => {
      if (command === "db_batch") {
        batches++;
        await beforeBatch();
      }
      return bridge.invoke(command, args, options);
    },
  });
  try {
    return { result: await work(), batches };
  } finally {
    restore();
  }
}

const count = async (table: string) => (await dbFirst<{ n: number }>(`SELECT count(*) AS n FROM ${table}`))!.n;
const unitsByIsin = () =>
  dbQuery<{ isin: string; units: number }>(
    "SELECT i.isin, round(sum(t.units), 6) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id GROUP BY i.isin ORDER BY i.isin",
  );

const scheme = (fields: Partial<CasScheme>): CasScheme => ({
  kind: "mf",
  name: "Parag Parikh Flexi Cap Fund - Direct Growth",
  isin: "INF879O01027",
  folio: "12345678",
  registrar: "CAMS",
  nominees: [],
  txns: [],
  openingUnits: 0,
  closingUnits: 0,
  nav: 80,
  navDate: "2024-02-29",
  cost: null,
  value: null,
  ...fields,
});
const statement = (schemes: CasScheme[], from = "2024-02-01", to = "2024-02-29", format: CasStatement["format"] = "NSDL_CDSL"): CasStatement => ({
  format,
  investor: { name: "ASHA RAO", pan: "ABCDE1234F", email: null },
  period: { from, to },
  schemes,
  warnings: [],
});

describe("consolidated account statements", () => {
  test("the registrars' PDF goes to the member with its PAN; a second import adds nothing", async () => {
    const members = await family();
    const { statement: cas, memberId } = await read("cas-cams-kfin.pdf", "cas", members);
    expect(memberId).toBe(members[1].id);

    const first = await importCas(cas, memberId!, cas.schemes, "cas-cams-kfin.pdf");
    const rows = cas.schemes.reduce((sum, s) => sum + casRowsWithOpening(s, cas.period.from).length, 0);
    expect(first).toMatchObject({ schemes: 3, inserted: rows, skipped: 0, period: cas.period });
    const stored = await count("transactions");
    expect(stored).toBe(rows);
    // One folio holds two of the funds: a folio is kept per fund.
    expect(await count("folios")).toBe(3);
    expect(await count("prices")).toBe(3);

    const again = await importCas(cas, memberId!, cas.schemes, "cas-cams-kfin.pdf");
    expect(again).toMatchObject({ inserted: 0, skipped: rows });
    expect(await count("transactions")).toBe(stored);
    expect(await count("imports")).toBe(2);
  });

  test("a summary statement alone keeps each holding's cost and starts its return on the statement date", async () => {
    const members = await family();
    const { statement } = await read("cas-cams-summary-2024-03.pdf", "cas", members);
    await importCas(statement, members[1].id, statement.schemes, "summary.pdf");
    const position = (await loadPortfolio(members[1].id)).p.positions.find((held) => held.instrument.isin === "INF846K01DP8")!;
    expect(position.units).toBeCloseTo(289.091, 6);
    expect(position.invested).toBeCloseTo(12750, 2);
    // Held at the statement's NAV since its date, and still at it: no gain a year.
    expect(Math.abs(position.xirr ?? 0)).toBeLessThan(0.0001);
  });

  test("a summary statement on the detailed one adds no transaction but the units the detailed rows fall short of", async () => {
    const members = await family();
    const { statement: detailed } = await read("cas-cams-kfin.pdf", "cas", members);
    await importCas(detailed, members[1].id, detailed.schemes, "cas-cams-kfin.pdf");
    const before = await unitsByIsin();
    const { statement: summary } = await read("cas-cams-summary-2024-03.pdf", "cas", members);
    // The detailed statement's Axis Liquid rows add up to 11 units where it says 11.5.
    expect(await importCas(summary, members[1].id, summary.schemes, "summary.pdf")).toMatchObject({ inserted: 1 });
    expect(await unitsByIsin()).toEqual(before.map((row) => (row.isin === "INF846K01CH7" ? { ...row, units: 11.5 } : row)));
    expect(await importCas(summary, members[1].id, summary.schemes, "summary.pdf")).toMatchObject({ inserted: 0 });
  });

  const positionOf = async (memberId: number, isin: string) => (await loadPortfolio(memberId)).p.positions.find((held) => held.instrument.isin === isin)!;
  const carriedRows = (isin: string, memberId: number) =>
    dbQuery<{ type: string; units: number; amount_minor: number; acquired: string | null }>(
      "SELECT t.type, t.units, t.amount_minor, t.acquired FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
        "WHERE i.isin = ? AND t.member_id = ? AND t.type NOT IN ('buy', 'opening') ORDER BY t.id",
      [isin, memberId],
    );

  test.each([
    { label: "in one statement", imports: (schemes: CasScheme[]) => [schemes] },
    { label: "the old scheme imported before the new one", imports: (schemes: CasScheme[]) => schemes.map((chosen) => [chosen]) },
  ])("a scheme merger realises nothing; the new scheme carries the old lots' cost and dates, each import in one batch: $label", async ({ imports }) => {
    const members = await family();
    const { statement } = await read("cas-cams-merger-2024-25.pdf", "cas", members);
    for (const chosen of imports(statement.schemes)) {
      const { batches } = await withBatches(() => importCas(statement, members[1].id, chosen, "merger.pdf"));
      expect(batches).toBe(1);
    }
    const old = await positionOf(members[1].id, "INF0KS005019");
    expect({ units: old.units, realized: old.realized }).toEqual({ units: 0, realized: 0 });
    const merged = await positionOf(members[1].id, "INF0KS006017");
    expect(merged.units).toBeCloseTo(1249.92, 6);
    expect(merged.invested).toBeCloseTo(24998.75, 2);
    expect(merged.realized).toBe(0);
    expect(await carriedRows("INF0KS006017", members[1].id)).toEqual([
      { type: "merger_in", units: 657.852632, amount_minor: 1_250_000, acquired: "2024-04-10" },
      { type: "merger_in", units: 592.067368, amount_minor: 1_249_875, acquired: "2024-07-10" },
    ]);
    expect(await carriedRows("INF0KS005019", members[1].id)).toEqual([{ type: "merger_out", units: -950, amount_minor: -2_499_875, acquired: null }]);
    expect(await importCas(statement, members[1].id, statement.schemes, "merger.pdf")).toMatchObject({ inserted: 0 });
  });

  const carriedLots = [
    { type: "transmission_in", units: 800, amount_minor: 2_000_000, acquired: "2023-06-05" },
    { type: "transmission_in", units: 700, amount_minor: 1_750_000, acquired: "2024-01-05" },
  ];
  test.each([
    { label: "after the late holder's statement, with their lots' cost and dates", order: ["out", "in"], invested: 37_500, rows: carriedLots },
    { label: "before the late holder's statement, given their lots' cost and dates once it comes", order: ["in", "out"], invested: 37_500, rows: carriedLots },
    {
      label: "alone, at their worth on the day with no gain counted",
      order: ["in"],
      invested: 1500 * 26.6667,
      rows: [{ type: "transmission_in", units: 1500, amount_minor: 0, acquired: null }],
    },
  ])("a transmission realises nothing and the units arrive $label", async ({ order, invested, rows }) => {
    const [ravi, asha] = await family();
    for (const side of order) {
      const { statement } = await read(`cas-cams-transmission-${side}.pdf`, "cas", [ravi, asha]);
      // The late holder's import gives an earlier arrival its lots in the same batch.
      const { batches } = await withBatches(() => importCas(statement, side === "out" ? ravi.id : asha.id, statement.schemes, `${side}.pdf`));
      expect(batches).toBe(1);
    }
    if (order.includes("out")) {
      const passed = await positionOf(ravi.id, "INF0KS007015");
      expect({ units: passed.units, realized: passed.realized, invested: passed.invested }).toEqual({ units: 0, realized: 0, invested: 0 });
    }
    const held = await positionOf(asha.id, "INF0KS007015");
    expect(held.units).toBeCloseTo(1500, 6);
    expect(held.invested).toBeCloseTo(invested, 2);
    expect(held.realized).toBe(0);
    expect(await carriedRows("INF0KS007015", asha.id)).toEqual(rows);
    // Both statements again change nothing.
    const stored = await count("transactions");
    for (const side of order) {
      const { statement } = await read(`cas-cams-transmission-${side}.pdf`, "cas", [ravi, asha]);
      expect(await importCas(statement, side === "out" ? ravi.id : asha.id, statement.schemes, `${side}.pdf`)).toMatchObject({ inserted: 0 });
    }
    expect(await count("transactions")).toBe(stored);
  });

  const mergedNote = 'Kestrel Bluechip Fund - Direct Growth: "Switch In - Merger" on 15 Nov 2024 (1,249.920 units) brings units that were not bought: ';
  const nominated = 'Kestrel Midcap Fund - Direct Growth: "Transmission - In (From LATE RAVI RAO)" on 20 Sep 2024 (1,500.000 units) brings units that were not bought: ';
  test.each([
    {
      label: "a merger with the old scheme in the same statement",
      before: [],
      file: "merger-2024-25",
      only: null,
      note: `${mergedNote}they keep the purchase dates of the old scheme's lots in the ledger and this statement, at the ₹24,998.75 cost the statement prints; no gain is counted on the move.`,
    },
    {
      label: "a merger imported before",
      before: ["merger-2024-25"],
      file: "merger-2024-25",
      only: null,
      note: `${mergedNote}they keep the purchase dates of the old scheme's lots in the ledger, at the ₹24,998.75 cost the statement prints; no gain is counted on the move.`,
    },
    {
      label: "a merger whose old scheme is left out",
      before: [],
      file: "merger-2024-25",
      only: "INF0KS006017",
      note: `${mergedNote}the ledger holds no lots for them, so they take the ₹24,998.75 cost the statement prints, with no purchase date.`,
    },
    {
      label: "a transmission after the late holder's statement",
      before: ["transmission-out"],
      file: "transmission-in",
      only: null,
      note: `${nominated}they keep the purchase dates and cost of the previous holder's lots in the ledger; no gain is counted on the move.`,
    },
    {
      label: "a transmission alone",
      before: [],
      file: "transmission-in",
      only: null,
      note: `${nominated}the ledger holds no lots for them and the statement prints no cost, so their cost is not known and no gain is counted on them. Importing the previous holder's statement gives them that holder's cost and dates.`,
    },
  ])("the preview says where arriving units' cost comes from: $label", async ({ before, file, only, note }) => {
    const [ravi, asha] = await family();
    const memberOf = (name: string) => (name === "transmission-out" ? ravi.id : asha.id);
    for (const name of before) {
      const { statement } = await read(`cas-cams-${name}.pdf`, "cas", [ravi, asha]);
      await importCas(statement, memberOf(name), statement.schemes, `${name}.pdf`);
    }
    const { statement } = await read(`cas-cams-${file}.pdf`, "cas", [ravi, asha]);
    const chosen = statement.schemes.filter((candidate) => only == null || candidate.isin === only);
    expect(await carriedCostNotes(statement, chosen, memberOf(file))).toEqual([note]);
  });

  test("the preview counts the old scheme's lots an earlier statement brought when this one prints only its merger row", async () => {
    const [, asha] = await family();
    const { statement } = await read("cas-cams-merger-2024-25.pdf", "cas", [asha]);
    const [old, merged] = statement.schemes;
    const bought = { ...old, txns: old.txns.filter((txn) => txn.type !== "merger_out"), closingUnits: 950 };
    await importCas({ ...statement, schemes: [bought] }, asha.id, [bought], "earlier.pdf");
    const mergerOnly = { ...old, txns: old.txns.filter((txn) => txn.type === "merger_out") };
    const later = { ...statement, schemes: [mergerOnly, merged] };
    expect(await carriedCostNotes(later, later.schemes, asha.id)).toEqual([
      `${mergedNote}they keep the purchase dates of the old scheme's lots in the ledger and this statement, at the ₹24,998.75 cost the statement prints; no gain is counted on the move.`,
    ]);
    // Without those lots in the ledger only the printed cost is left.
    expect(await carriedCostNotes(later, later.schemes, (await saveMember({ name: "Vikram Rao" })))).toEqual([
      `${mergedNote}the ledger holds no lots for them, so they take the ₹24,998.75 cost the statement prints, with no purchase date.`,
    ]);
  });

  test("a bonus stored earlier with its amount is corrected to 0", async () => {
    const members = await family();
    const { statement: cas } = await read("cas-cams-kfin.pdf", "cas", members);
    const bluechip = cas.schemes[0];
    const rows = casRowsWithOpening(bluechip, cas.period.from);
    const index = rows.findIndex((row) => row.type === "bonus");
    const bonus = { ...rows[index], amount: 1234 };
    const withAmount = [...rows];
    withAmount[index] = bonus;
    const ref = casSourceRef(bluechip, bonus, casDuplicateIndices(withAmount)[index]);
    const instrument = (await dbExecute("INSERT INTO instruments(kind, name, isin, currency) VALUES ('mf', ?, ?, 'INR')", [bluechip.name, bluechip.isin])).last_insert_id;
    await dbExecute(
      "INSERT INTO transactions(instrument_id, member_id, date, type, units, amount_minor, source, source_ref) VALUES (?,?,?,?,?,?, 'cas', ?)",
      [instrument, members[1].id, bonus.date, "bonus", bonus.units, 123400, ref],
    );
    const schemes = [{ ...bluechip, txns: bluechip.txns.map((txn) => (txn.type === "bonus" ? { ...txn, amount: 1234 } : txn)) }];
    await importCas(statement(schemes, cas.period.from!, cas.period.to!, "CAMS_KFIN"), members[1].id, schemes, "x.pdf");
    expect(await dbQuery("SELECT amount_minor FROM transactions WHERE type = 'bonus'")).toEqual([{ amount_minor: 0 }]);
  });

  test.each([
    { opening: 100, rows: 0 },
    { opening: 150, rows: 1 },
  ])("units from a demerger: a snapshot of $opening units adds $rows rows", async ({ opening, rows }) => {
    const [, asha] = await family();
    const held = scheme({ kind: "stock", name: "JIO FINANCIAL SERVICES LTD", isin: "INE758E01017", folio: null, closingUnits: opening, cost: opening * 250 });
    const instrument = (await dbExecute("INSERT INTO instruments(kind, name, isin, symbol, currency) VALUES ('stock', ?, ?, 'JIOFIN.NS', 'INR')", [held.name, held.isin]))
      .last_insert_id;
    await dbExecute("INSERT INTO transactions(instrument_id, member_id, date, type, units, source) VALUES (?,?,'2024-03-20','demerger_in',100,'demerger')", [
      instrument,
      asha.id,
    ]);
    const summary = await importCas(statement([held]), asha.id, [held], "nsdl.pdf");
    expect(summary.inserted).toBe(rows);
    expect(await count("transactions")).toBe(1 + rows);
  });

  test("a failing scheme fails the whole import: nothing of the statement and no imports row", async () => {
    const [, asha] = await family();
    const good = scheme({ closingUnits: 10, cost: 800 });
    // A price that is not a number cannot be stored: the import's batch fails.
    const bad = scheme({ name: "Broken Fund", isin: "INF000000001", folio: "999", closingUnits: 5, cost: 500, nav: Number.NaN });
    await expect(importCas(statement([good, bad]), asha.id, [good, bad], "two.pdf")).rejects.toThrow();
    expect([await count("transactions"), await count("instruments"), await count("prices"), await count("folios"), await count("imports")]).toEqual([0, 0, 0, 0, 0]);
    const again = await importCas(statement([good]), asha.id, [good], "two.pdf");
    expect(again).toMatchObject({ inserted: 1, skipped: 0 });
    expect(await unitsByIsin()).toEqual([{ isin: good.isin, units: 10 }]);
  });

  test("a lock before the import's write leaves nothing of it, and after unlock the import writes it all", async () => {
    const members = await family();
    const { statement, memberId } = await read_("cas-kestrel-2023-24.pdf", members);
    const { host } = ledger();
    let batches = 0;
    // The lock lands once every read is done, as the write is sent.
    const locked = withBatches(
      () => importCas(statement, memberId!, statement.schemes, "kestrel.pdf"),
      async () => {
        batches++;
        await host.invoke("vault_lock");
      },
    );
    await expect(locked).rejects.toThrow();
    expect(batches).toBe(1);
    await host.invoke("vault_unlock", { password: DEVHOST_PASSWORD });
    expect([await count("transactions"), await count("instruments"), await count("imports")]).toEqual([0, 0, 0]);
    const imported = await importCas(statement, memberId!, statement.schemes, "kestrel.pdf");
    expect(imported.inserted).toBe(await count("transactions"));
    expect(await count("imports")).toBe(1);
  });

  test("an instrument another window stores between the import's reads and its write takes the id it meant: the import is read again and written whole", async () => {
    const [, asha] = await family();
    const fund = scheme({ closingUnits: 10, cost: 800 });
    let stored = false;
    const { result, batches } = await withBatches(
      () => importCas(statement([fund]), asha.id, [fund], "one.pdf"),
      async () => {
        if (stored) return;
        stored = true;
        await dbExecute("INSERT INTO instruments(kind, name, currency) VALUES ('stock', 'Bought by hand', 'INR')");
      },
    );
    expect(batches).toBe(2);
    expect(result).toMatchObject({ inserted: 1 });
    expect(await dbQuery("SELECT name FROM instruments ORDER BY id")).toEqual([{ name: "Bought by hand" }, { name: fund.name }]);
    expect(await unitsByIsin()).toEqual([{ isin: fund.isin, units: 10 }]);
    expect(await count("imports")).toBe(1);
  });

  test("two monthly depository statements leave each holding at the later statement's units", async () => {
    const members = await family();
    const february = await read("cas-nsdl-2024-02.pdf", "cas", members);
    const march = await read("cas-cdsl-2024-03.pdf", "cas", members);
    await importCas(february.statement, february.memberId!, february.statement.schemes, "feb.pdf");
    await importCas(march.statement, march.memberId!, march.statement.schemes, "mar.pdf");
    const latest = march.statement.schemes.map((s) => ({ isin: s.isin, units: s.closingUnits })).sort((a, b) => (a.isin < b.isin ? -1 : 1));
    expect(await unitsByIsin()).toEqual(latest);
    const third = await importCas(march.statement, march.memberId!, march.statement.schemes, "mar.pdf");
    expect(third.inserted).toBe(0);
  });

  test.each([
    { label: "a snapshot, then the registrars' full history", first: "depository" },
    { label: "the registrars' full history, then a snapshot", first: "registrars" },
  ])("$label: the units the snapshot already holds are not added again", async ({ first }) => {
    const [, asha] = await family();
    const snapshot = scheme({ closingUnits: 300, cost: 24_000, navDate: "2024-03-31" });
    const buy = (date: string, units: number) => ({ date, description: "Purchase", type: "buy" as const, amount: units * 80, units, price: 80, balance: null });
    const history = scheme({ txns: [buy("2023-06-05", 100), buy("2023-11-06", 200)], closingUnits: 300, navDate: "2024-03-31" });
    const imports = {
      depository: () => importCas(statement([snapshot], "2024-03-01", "2024-03-31"), asha.id, [snapshot], "nsdl.pdf"),
      registrars: () => importCas(statement([history], "2023-04-01", "2024-03-31", "CAMS_KFIN"), asha.id, [history], "cams.pdf"),
    };
    await imports[first === "depository" ? "depository" : "registrars"]();
    await imports[first === "depository" ? "registrars" : "depository"]();
    expect(await unitsByIsin()).toEqual([{ isin: snapshot.isin, units: 300 }]);
  });

  test("a share held in two demat accounts is held in both", async () => {
    const [, asha] = await family();
    const first = scheme({ kind: "stock", name: "ITC LTD", isin: "INE154A01025", folio: null, closingUnits: 10, value: 4_895 });
    const second = { ...first, closingUnits: 5, value: 2_447.5 };
    const summary = await importCas(statement([first, second]), asha.id, [first, second], "nsdl.pdf");
    expect(await unitsByIsin()).toEqual([{ isin: "INE154A01025", units: 15 }]);
    expect(summary).toMatchObject({ schemes: 2, inserted: 1 });
  });

  test.each([
    { name: "already held", opening: 10, units: 12 },
    { name: "two more held before", opening: 12, units: 14 },
  ])("a registrars' statement after a depository one: $name", async ({ opening, units }) => {
    const [, asha] = await family();
    const snapshot = scheme({ closingUnits: 10, cost: 800 });
    await importCas(statement([snapshot]), asha.id, [snapshot], "nsdl.pdf");
    const buy = { date: "2024-03-05", description: "Purchase", type: "buy" as const, amount: 180, units: 2, price: 90, balance: null };
    const registrars = scheme({ txns: [buy], openingUnits: opening, closingUnits: opening + 2, navDate: "2024-03-31", nav: 90 });
    await importCas(statement([registrars], "2024-03-01", "2024-03-31", "CAMS_KFIN"), asha.id, [registrars], "cams.pdf");
    expect(await unitsByIsin()).toEqual([{ isin: snapshot.isin, units }]);
  });
});

const months = ["cas-cdsl-2024-10.pdf", "cas-cdsl-2024-11.pdf", "cas-cdsl-2024-12.pdf"];
const orders = [
  [0, 1, 2],
  [0, 2, 1],
  [1, 0, 2],
  [1, 2, 0],
  [2, 0, 1],
  [2, 1, 0],
];

/** Units per ISIN on each date, as the ledger adds them up. */
async function unitsOn(dates: string[]): Promise<Record<string, Record<string, number>>> {
  const out: Record<string, Record<string, number>> = {};
  for (const date of dates) {
    const rows = await dbQuery<{ isin: string; units: number }>(
      "SELECT i.isin, round(sum(t.units), 6) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE t.date <= ? GROUP BY i.isin",
      [date],
    );
    out[date] = Object.fromEntries(rows.map((row) => [row.isin, row.units]));
  }
  return out;
}

/** Each statement's figures, and 0 for a security an earlier statement listed and this one does not. */
function statedUnits(statements: CasStatement[]): Record<string, Record<string, number>> {
  const out: Record<string, Record<string, number>> = {};
  const seen = new Set<string>();
  for (const statement of statements) {
    const date = statement.period.to!;
    out[date] = Object.fromEntries([...seen].map((isin) => [isin, 0]));
    for (const scheme of statement.schemes) {
      out[date][scheme.isin] = scheme.closingUnits;
      seen.add(scheme.isin);
    }
  }
  return out;
}

describe("monthly depository statements", () => {
  test.each(orders)("in the order %i, %i, %i each date holds that statement's units", async (...order) => {
    const members = await family();
    const read = await Promise.all(months.map((name) => read_(name, members)));
    for (const i of order) await importCas(read[i].statement, read[i].memberId!, read[i].statement.schemes, months[i]);
    const statements = read.map((entry) => entry.statement);
    expect(await unitsOn(statements.map((statement) => statement.period.to!))).toEqual(statedUnits(statements));
  });

  test("each statement's changes are rows of the holding: added at the statement's value, taken away at its price", async () => {
    const members = await family();
    for (const name of months) {
      const { statement, memberId } = await read_(name, members);
      await importCas(statement, memberId!, statement.schemes, name);
    }
    const rowsOf = (isin: string) =>
      dbQuery(
        "SELECT t.date, t.type, t.units, t.price, t.amount_minor, t.note, t.statement_units FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
          "WHERE i.isin = ? ORDER BY t.date",
        [isin],
      );
    const note = "Holding as per statement";
    expect(await rowsOf("INE040A01034")).toEqual([
      { date: "2024-10-31", type: "opening", units: 40, price: 1735, amount_minor: 6_940_000, note, statement_units: 40 },
      { date: "2024-11-30", type: "sell", units: -10, price: 1795.5, amount_minor: -1_795_500, note, statement_units: 30 },
      { date: "2024-12-31", type: "sell", units: -10, price: 1779.6, amount_minor: -1_779_600, note, statement_units: 20 },
    ]);
    // Sold after November: the last price the ledger has for it is November's.
    expect(await rowsOf("INE009A01021")).toEqual([
      { date: "2024-10-31", type: "opening", units: 15, price: 1780, amount_minor: 2_670_000, note, statement_units: 15 },
      { date: "2024-11-30", type: "opening", units: 0, price: 1905.4, amount_minor: 0, note, statement_units: 15 },
      { date: "2024-12-31", type: "sell", units: -15, price: 1905.4, amount_minor: -2_858_100, note, statement_units: 0 },
    ]);
    const bond = await dbFirst<{ kind: string; category: string | null; name: string }>("SELECT kind, category, name FROM instruments WHERE isin = 'IN0020230085'");
    expect(bond).toEqual({ kind: "stock", category: "tax:debt", name: "GOI 7.18% GS 2033" });
  });

  test("a statement imported again adds nothing and changes no row", async () => {
    const members = await family();
    const read = await Promise.all(months.map((name) => read_(name, members)));
    for (const i of [2, 0, 1]) await importCas(read[i].statement, read[i].memberId!, read[i].statement.schemes, months[i]);
    const before = await dbQuery("SELECT * FROM transactions ORDER BY id");
    const again = await importCas(read[0].statement, read[0].memberId!, read[0].statement.schemes, months[0]);
    expect(again).toMatchObject({ inserted: 0, skipped: read[0].statement.schemes.length });
    expect(await dbQuery("SELECT * FROM transactions ORDER BY id")).toEqual(before);
  });

  test("a holding left unselected is left as the ledger has it, now and when another month comes", async () => {
    const members = await family();
    const [october, november, december] = await Promise.all(months.map((name) => read_(name, members)));
    await importCas(october.statement, october.memberId!, october.statement.schemes, months[0]);
    const withoutHdfc = december.statement.schemes.filter((scheme) => scheme.isin !== "INE040A01034");
    await importCas(december.statement, december.memberId!, withoutHdfc, months[2]);
    await importCas(november.statement, november.memberId!, november.statement.schemes, months[1]);
    const units = await unitsOn(["2024-10-31", "2024-11-30", "2024-12-31"]);
    expect([units["2024-10-31"]["INE040A01034"], units["2024-11-30"]["INE040A01034"], units["2024-12-31"]["INE040A01034"]]).toEqual([40, 30, 30]);
  });
});

/**
 * Rows as an importer that kept no figures wrote them, under the references
 * it gave; `readAs` is the row as that importer read it.
 */
async function writeAsBefore(statement: CasStatement, memberId: number, readAs: (row: CasTransaction) => CasTransaction = (row) => row) {
  for (const scheme of statement.schemes) {
    const instrumentId =
      (await dbFirst<{ id: number }>("SELECT id FROM instruments WHERE isin = ?", [scheme.isin]))?.id ??
      (await dbExecute("INSERT INTO instruments(kind, name, isin, currency) VALUES ('mf', ?, ?, 'INR')", [scheme.name, scheme.isin])).last_insert_id;
    const rows = casRowsWithOpening(scheme, statement.period.from).map(readAs);
    const indices = casDuplicateIndices(rows);
    await dbBatch(
      rows.map((row, i) => ({
        sql: "INSERT INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref) VALUES (?,?,?,?,?,?,?,?,?, 'cas', ?)",
        params: [instrumentId, memberId, scheme.folio, row.date, row.type, row.units, row.price, Math.round(row.amount * 100), row.description, casSourceRef(scheme, row, indices[i])],
      })),
    );
  }
}

describe("a depository statement closes nothing it could not read", () => {
  const meera = async () => {
    await saveMember({ name: "Meera Rao", pan: "PQRST6789U" });
    return dbQuery<Member>("SELECT * FROM members ORDER BY id");
  };
  const sold = () =>
    dbQuery<{ isin: string; type: string }>(
      "SELECT i.isin, t.type FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE t.type = 'sell' OR t.units < 0 ORDER BY i.isin",
    );

  test("the other depository's statement after the first, its headings joined and its fund table name first, leaves every holding at its units", async () => {
    const members = await meera();
    const october = await read_("cas-nsdl-2026-10-meera.pdf", members);
    const november = await read_("cas-cdsl-2026-11-meera.pdf", members);
    await importCas(october.statement, october.memberId!, october.statement.schemes, "nsdl.pdf");
    await importCas(november.statement, november.memberId!, november.statement.schemes, "cdsl.pdf");
    expect(await sold()).toEqual([]);
    expect(await unitsByIsin()).toEqual([
      { isin: "INE0AL101018", units: 50 },
      { isin: "INE0OS101012", units: 75 },
      { isin: "INE306N07QB3", units: 10 },
      { isin: "INF0KS004018", units: 276 },
      { isin: "INF0KS005015", units: 1500 },
      { isin: "INF0UP101013", units: 190.9 },
    ]);
    const funds = await dbQuery("SELECT isin, kind FROM instruments WHERE isin LIKE 'INF%' ORDER BY isin");
    expect(funds).toEqual([
      { isin: "INF0KS004018", kind: "mf" },
      { isin: "INF0KS005015", kind: "mf" },
      { isin: "INF0UP101013", kind: "mf" },
    ]);
    const { positions } = (await loadPortfolio(november.memberId!)).p;
    const held = Object.fromEntries(positions.map((position) => [position.instrument.isin, [Number(position.value.toFixed(2)), taxClassOf(position.instrument)]]));
    expect(held).toEqual({
      INE0AL101018: [60217.5, "equity"],
      INE0OS101012: [30915, "equity"],
      INE306N07QB3: [10125, "debt"],
      INF0KS004018: [31740, "equity"],
      INF0KS005015: [31725, "debt"],
      INF0UP101013: [21953.5, "equity"],
    });
  });

  test("a row whose figures don't agree is named and its holding is neither changed nor closed", async () => {
    const members = await meera();
    const october = await read_("cas-nsdl-2026-10-meera.pdf", members);
    await importCas(october.statement, october.memberId!, october.statement.schemes, "nsdl.pdf");
    const before = await unitsByIsin();
    const november = parseCas([
      "CDSL Consolidated Account Statement",
      "Statement for the period from 01-11-2026 to 30-11-2026",
      "PAN : PQRST6789U",
      "Equity Shares",
      "ISIN Security Current Bal Market Price (₹)Value (₹)",
      "INE0OS101012 OSPREY LOGISTICS LIMITED 75.000 412.20 30,915.00",
      "INE0AL101018 ALPHA INDUSTRIES LIMITED 50.000 1,204.35 6,021.75",
      "Corporate Bonds",
      "ISIN Security Coupon Rate (%)Maturity Date Face Value (₹) Quantity Market Price (₹) Value (₹)",
      "INE306N07QB3 TATA CAPITAL LTD NCD SR 2028 8.25 20-11-2028 1,000.00 10 1,012.50 10,125.00",
      "Mutual Funds (M)",
      "ISIN Scheme Name No. of UnitsAverage Cost Per Units (₹) NAV (₹) Value (₹)",
      "INF0KS004018 KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH 276.000 108.6957 115.0000 31,740.00",
      "INF0KS005015 KESTREL SHORT DURATION FUND - DIRECT PLAN - GROWTH 1,500.000 20.0000 21.1500 31,725.00",
      "MUTUAL FUND UNITS HELD WITH MF/RTA",
      "Scheme Name ISIN Folio No. No. of Units NAV (₹) Value (₹)",
      "UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH INF0UP101013 7712345/21 190.900 115.0000",
    ]);
    expect(november.unread).toEqual(["INE0AL101018", "INF0UP101013"]);
    expect(november.warnings).toHaveLength(3);
    await importCas(november, october.memberId!, november.schemes, "cdsl.pdf");
    expect(await sold()).toEqual([]);
    expect(await unitsByIsin()).toEqual(before);
    // A later statement that lists neither still closes nothing on the date that could not read them.
    const stated = await dbQuery<{ isin: string; date: string }>(
      "SELECT i.isin, t.date FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE i.isin IN ('INE0AL101018', 'INF0UP101013') ORDER BY i.isin, t.date",
    );
    expect(stated).toEqual([
      { isin: "INE0AL101018", date: "2026-10-31" },
      { isin: "INF0UP101013", date: "2026-10-31" },
    ]);
  });
});

describe("members and old ledgers", () => {
  test.each([
    { label: "their own statements, alike in that share", second: "cas-nsdl-2024-10-ravi.pdf", added: 2 },
    { label: "one statement imported into each", second: "cas-cdsl-2024-10.pdf", added: 7 },
  ])("two members holding the same share in the same quantity on the same day each keep theirs: $label", async ({ second, added }) => {
    const [ravi, asha] = await family();
    const first = await read_("cas-cdsl-2024-10.pdf", [ravi, asha]);
    await importCas(first.statement, asha.id, first.statement.schemes, "first.pdf");
    const other = await read_(second, [ravi, asha]);
    expect(await importCas(other.statement, ravi.id, other.statement.schemes, "second.pdf")).toMatchObject({ inserted: added, skipped: 0 });
    expect(
      await dbQuery("SELECT t.member_id AS member, t.units FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE i.isin = 'INE002A01018' ORDER BY t.member_id"),
    ).toEqual([
      { member: ravi.id, units: 20 },
      { member: asha.id, units: 20 },
    ]);
    expect(await importCas(other.statement, ravi.id, other.statement.schemes, "second.pdf")).toMatchObject({ inserted: 0, skipped: added });
  });

  // Where the earlier reader cut the two switches' descriptions.
  const firstLines: Record<string, string> = {
    "Switch-Out - To Kotak Emerging Equity Fund - Direct Plan - Growth": "Switch-Out - To Kotak Emerging Equity Fund - Direct",
    "Switch-In - From Kotak Flexicap Fund - Direct Plan - Growth": "Switch-In - From Kotak Flexicap Fund - Direct Plan -",
  };
  test.each([
    { name: "cas-cams-kfin.pdf", readAs: undefined },
    { name: "cas-cams-kfin-ravi.pdf", readAs: (row: CasTransaction) => ({ ...row, description: firstLines[row.description] ?? row.description }) },
  ])("a ledger holding $name as imported before re-imports it to nothing", async ({ name, readAs }) => {
    const members = await family();
    const { statement, memberId } = await read_(name, members);
    await writeAsBefore(statement, memberId!, readAs);
    const before = await unitsByIsin();
    const again = await importCas(statement, memberId!, statement.schemes, name);
    expect(again.inserted).toBe(0);
    expect(await unitsByIsin()).toEqual(before);
    // A description stored cut is made whole.
    expect(await dbQuery("SELECT note FROM transactions WHERE type LIKE 'switch_%' ORDER BY note")).toEqual(
      statement.schemes.flatMap((scheme) => scheme.txns.filter((txn) => txn.type.startsWith("switch_")).map((txn) => ({ note: txn.description }))).sort((a, b) => (a.note < b.note ? -1 : 1)),
    );
  });

  test("the registrar a wrapped scheme line puts below it is stored", async () => {
    const members = await family();
    const { statement, memberId } = await read_("cas-cams-kfin-ravi.pdf", members);
    await importCas(statement, memberId!, statement.schemes, "ravi.pdf");
    expect(await dbQuery("SELECT isin, registrar FROM folios ORDER BY isin")).toEqual([
      { isin: "INF174K01KS4", registrar: "KFINTECH" },
      { isin: "INF174K01LS2", registrar: "KFINTECH" },
    ]);
  });
});

describe("statements as printers lay them out", () => {
  const year = "cas-kestrel-2023-24.pdf";
  const folio = "cas-kestrel-folio-5566778.pdf";
  const FLEXI = "INF0KS001014";
  const SHORT = "INF0KS002012";
  const heading = "Consolidated Account Statement (CAMS + KFintech) 01-Apr-2023 To 31-Mar-2024";
  // How the reader before read the registrars' rows: the next page's
  // heading glued to the row that ended a page, reversals as sales,
  // rejected purchases as money in, dividends whole.
  const readBefore = (row: CasTransaction): CasTransaction => {
    const { tds: _tds, ...printed } = row;
    if (row.date === "2023-12-15" && row.description === "Redemption") return { ...printed, description: `Redemption ${heading}` };
    if (row.type === "reversal") return { ...printed, type: "sell" };
    if (row.type === "rejected") return { ...printed, type: "buy" };
    return printed;
  };
  const rowsOf = (isin: string, date: string) =>
    dbQuery<{ type: string; units: number; amount_minor: number; note: string }>(
      "SELECT t.type, t.units, t.amount_minor, t.note FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE i.isin = ? AND t.date = ? ORDER BY t.id",
      [isin, date],
    );

  const casFixtures = readdirSync(folder).filter((name) => name.startsWith("cas-") && name.endsWith(".pdf"));
  test.each(casFixtures)("%s imported a second time changes no row", async (name) => {
    const members = await family();
    const { statement, memberId } = await read_(name, members);
    await importCas(statement, memberId!, statement.schemes, name);
    const before = await dbQuery("SELECT * FROM transactions ORDER BY id");
    const again = await withBatches(() => importCas(statement, memberId!, statement.schemes, name));
    expect(again).toMatchObject({ result: { inserted: 0 }, batches: 1 });
    expect(await dbQuery("SELECT * FROM transactions ORDER BY id")).toEqual(before);
    const stored = await dbQuery<{ stats: string }>("SELECT stats FROM imports ORDER BY id DESC LIMIT 1");
    expect(JSON.parse(stored[0].stats)).toEqual(again.result);
  });

  test("an overlapping later statement adds nothing of an earlier one stored with a page's heading glued to a row", async () => {
    const members = await family();
    const earlier = await read_(year, members);
    await writeAsBefore(earlier.statement, members[0].id, readBefore);
    const later = await read_(folio, members);
    const summary = await importCas(later.statement, members[0].id, later.statement.schemes, folio);
    // Only June 2024's instalment is new: the folio's opening figures agree
    // with the ledger and are kept as rows of no units, not reported as new.
    expect(summary.inserted).toBe(1);
    expect(await rowsOf(FLEXI, "2023-12-15")).toEqual([{ type: "sell", units: -100, amount_minor: -1_080_000, note: "Redemption" }]);
    expect(await unitsByIsin()).toEqual([
      { isin: FLEXI, units: 536.142 },
      { isin: SHORT, units: 416 },
      { isin: "INF0KS003010", units: 1000 },
    ].sort((a, b) => (a.isin < b.isin ? -1 : 1)));
  });

  test.each([
    { label: "the year, then the folio's statement", order: [year, folio] },
    { label: "the folio's statement, then the year", order: [folio, year] },
  ])("one folio's statement leaves the other folio as it was: $label", async ({ order }) => {
    const members = await family();
    for (const name of order) {
      const { statement } = await read_(name, members);
      await importCas(statement, members[0].id, statement.schemes, name);
    }
    const byFolio = await dbQuery(
      "SELECT t.folio, round(sum(t.units), 6) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE i.isin = ? GROUP BY t.folio ORDER BY t.folio",
      [SHORT],
    );
    expect(byFolio).toEqual([
      { folio: "3344556", units: 200 },
      { folio: "5566778/21", units: 216 },
    ]);
  });

  test("a reversal and a rejected purchase leave units, invested, gains and XIRR as if they were not there; both rows stay", async () => {
    const [ravi, asha] = await family();
    const { statement } = await read_(year, [ravi, asha]);
    await importCas(statement, ravi.id, statement.schemes, year);
    const counted = (txn: CasTransaction) => txn.type !== "reversal" && txn.type !== "rejected" && !["2023-07-05", "2024-02-05"].includes(txn.date);
    const without = statement.schemes.map((scheme) => ({ ...scheme, txns: scheme.txns.filter(counted) }));
    await importCas({ ...statement, schemes: without }, asha.id, without, "without.pdf");

    const flexiOf = async (memberId: number) => {
      const position = (await loadPortfolio(memberId)).p.positions.find((held) => held.instrument.isin === FLEXI)!;
      const round = (value: number | null, digits: number) => (value === null ? null : Number(value.toFixed(digits)));
      return { units: round(position.units, 6), invested: round(position.invested, 2), realized: round(position.realized, 2), xirr: round(position.xirr, 6) };
    };
    const [withPairs, withoutPairs] = [await flexiOf(ravi.id), await flexiOf(asha.id)];
    expect(withPairs).toEqual(withoutPairs);
    expect(withPairs).toMatchObject({ units: 492.664, invested: 50_000, realized: 800 });
    expect(
      (await dbQuery<{ type: string }>("SELECT type FROM transactions WHERE member_id = ? AND type IN ('reversal', 'rejected') ORDER BY date", [ravi.id])).map((row) => row.type),
    ).toEqual(["reversal", "rejected", "reversal"]);
    expect(await rowsOf(FLEXI, "2023-08-14")).toEqual([{ type: "rejected", units: 0, amount_minor: 0, note: "Purchase - Rejected" }]);
  });

  test("rows an earlier reader stored as printed are stored as they are read now: reversals, a rejected purchase, a dividend before its TDS", async () => {
    const members = await family();
    const { statement } = await read_(year, members);
    await writeAsBefore(statement, members[0].id, readBefore);
    expect(await importCas(statement, members[0].id, statement.schemes, year)).toMatchObject({ inserted: 0 });
    expect(await rowsOf(FLEXI, "2023-07-10")).toEqual([{ type: "reversal", units: -47.17, amount_minor: -500_000, note: "Purchase - Systematic Investment - Reversal" }]);
    expect(await rowsOf(FLEXI, "2023-08-14")).toEqual([{ type: "rejected", units: 0, amount_minor: 0, note: "Purchase - Rejected" }]);
    expect(await rowsOf("INF0KS003010", "2023-09-12")).toEqual([{ type: "dividend", units: 0, amount_minor: -135_000, note: "IDCW Paid (TDS ₹150.00 deducted)" }]);
    expect(await rowsOf(FLEXI, "2023-12-15")).toEqual([{ type: "sell", units: -100, amount_minor: -1_080_000, note: "Redemption" }]);
  });

  test("a depository statement's holdings are read from their columns", async () => {
    const members = await family();
    const { statement } = await read_("cas-nsdl-2025-03-kamala.pdf", members);
    await importCas(statement, members[0].id, statement.schemes, "nsdl.pdf");
    const held = await dbQuery(
      "SELECT i.isin, i.name, round(sum(t.units), 6) AS units, max(p.close) AS price FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
        "LEFT JOIN prices p ON p.instrument_id = i.id GROUP BY i.id ORDER BY i.isin",
    );
    expect(held).toEqual([
      { isin: "INE018A01030", name: "LARSEN & TOUBRO LTD", units: 250, price: 3450 },
      { isin: "INE021A01026", name: "ASIAN PAINTS LTD", units: 40, price: 2250 },
      { isin: "INE306N07QA5", name: "TATA CAPITAL LTD NCD SR 2026", units: 10, price: 1012.5 },
      { isin: "INE522F01014", name: "COAL INDIA LTD", units: 100, price: 385.4 },
      { isin: "INF0KS004018", name: "KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH", units: 230, price: 115 },
    ]);
  });
});

describe("pension statements", () => {
  test("a re-imported statement adds no contribution", async () => {
    const members = await family();
    const { statement: nps, memberId } = await read("nps-tier1.pdf", "nps", members);
    expect(memberId).toBe(members[1].id);
    const first = await importNps(nps, memberId!, "nps.pdf");
    expect(first).toMatchObject({ created: true, added: 3, newer: true });
    const asset = (await dbFirst<{ name: string; institution: string; data: string }>("SELECT name, institution, data FROM assets WHERE id = ?", [first.assetId]))!;
    expect(asset).toMatchObject({ name: "NPS Tier I", institution: "Protean CRA" });
    expect(JSON.parse(asset.data)).toMatchObject({ pran: "110012345678", balance: nps.value, as_of: nps.period.to });

    const again = await read("nps-tier1.csv", "nps", members);
    expect(npsImportTarget(again.assets, again.statement, again.memberId)).toEqual({ assetName: "NPS Tier I", added: 0, newer: true });
    expect(await importNps(again.statement, again.memberId!, "nps.csv")).toEqual({ assetId: first.assetId, created: false, added: 0, newer: true });
    expect(await count("assets")).toBe(1);
  });

  test("a withdrawal is kept with the account and leaves the year's deduction; the file's other tier goes into its own account", async () => {
    const members = await family();
    const { statement: nps, memberId } = await read("nps-both-tiers-withdrawal.pdf", "nps", members);
    expect(nps.warnings[0]).toMatch(/^This file also holds a Tier II statement \(₹1,10,000/);
    const { assetId } = await importNps(nps, memberId!, "nps.pdf");
    const accounts = await dbQuery<{ name: string; data: string }>("SELECT name, data FROM assets ORDER BY id");
    expect(accounts.map((account) => [account.name, JSON.parse(account.data).balance])).toEqual([
      ["NPS Tier I", 950000],
      ["NPS Tier II", 110000],
    ]);
    const data = JSON.parse((await dbFirst<{ data: string }>("SELECT data FROM assets WHERE id = ?", [assetId]))!.data);
    expect(data.withdrawals).toEqual([{ date: "2023-09-15", particulars: "To Partial Withdrawal", amount: 100000, ref: nps.withdrawals[0].ref }]);
    expect(data.contributions.map((c: { total: number }) => c.total)).toEqual([30000, 30000]);
    expect(npsFyContributions(data, 2023, "2024-03-31")).toMatchObject({ own: 50000, employer: 10000 });
    expect(data).toMatchObject({ balance: 950000, withdrawn: 100000 });
  });

  test("a CSV holding both tiers puts each tier's figures and contributions into its own account, once", async () => {
    const members = await family();
    const { statement: nps, memberId } = await read("nps-both-tiers.csv", "nps", members);
    await importNps(nps, memberId!, "nps.csv");
    await importNps(nps, memberId!, "nps.csv");
    const accounts = await dbQuery<{ name: string; data: string }>("SELECT name, data FROM assets ORDER BY id");
    expect(
      accounts.map((account) => {
        const data = JSON.parse(account.data);
        return [account.name, data.tier, data.balance, data.contributions.map((c: { total: number }) => c.total)];
      }),
    ).toEqual([
      ["NPS Tier I", "I", 1000000, [10000, 10000, 10000]],
      ["NPS Tier II", "II", 110000, [40000, 50000]],
    ]);
  });

  test("an older statement adds its history and leaves the balance", async () => {
    const members = await family();
    const { statement: nps, memberId } = await read("nps-tier1.pdf", "nps", members);
    await importNps(nps, memberId!, "nps.pdf");
    const older = { ...nps, period: { from: "2022-04-01", to: "2023-03-31" }, value: 1000, contributions: [] };
    const result = await importNps(older, memberId!, "old.pdf");
    expect(result.newer).toBe(false);
    const data = JSON.parse((await dbFirst<{ data: string }>("SELECT data FROM assets"))!.data);
    expect(data.balance).toBe(nps.value);
    expect(data.points.map((p: { date: string }) => p.date)).toEqual(["2023-03-31", nps.period.to]);
  });
});

const depositsOf = (list: FdList) => readFdRows(list.rows, list.header.headerRow, list.mapping).rows;

describe("deposit lists", () => {
  test("a renewal chain lands on one asset with its history; a second import changes nothing", async () => {
    const members = await family();
    const { list } = await read("fd-list.csv", "fd", members);
    expect(list.bank).toBe("State Bank of India");
    const deposits = depositsOf(list);
    expect(await importFdRows(deposits, list.bank, list.memberId!, "fd-list.csv")).toEqual({ created: 2, renewed: 2, updated: 0 });
    const assets = await dbQuery<{ name: string; data: string; member_id: number }>("SELECT name, data, member_id FROM assets ORDER BY id");
    expect(assets.map((a) => a.name)).toEqual(["State Bank of India FD 6789", "State Bank of India FD 5432"]);
    const chain = JSON.parse(assets[0].data);
    expect(chain).toMatchObject({ start: "2023-04-01", maturity: "2024-04-01", principal: 112430 });
    expect(chain.history.map((term: { start: string; renewed_on: string }) => [term.start, term.renewed_on])).toEqual([
      ["2021-04-01", "2022-04-01"],
      ["2022-04-01", "2023-04-01"],
    ]);
    expect(await importFdRows(deposits, list.bank, list.memberId!, "fd-list.csv")).toEqual({ created: 0, renewed: 0, updated: 0 });
    expect(await count("imports")).toBe(2);
  });

  test("the column picked for a heading is remembered for the next file with the same headings", async () => {
    const members = await family();
    const csv = "FD No.,Amount,ROI,Opened,Maturity Date\n501,\"50,000\",7.25,01/02/2024,01/02/2025\n";
    const first = (await readImportFile(textFile("deposits.csv", csv), undefined, members)) as Extract<ImportRead, { kind: "fd" }>;
    expect(readFdRows(first.list.rows, first.list.header.headerRow, first.list.mapping).missing).toEqual(["start"]);
    await rememberFdMapping(first.list.header.header, { mapping: { ...first.list.mapping, start: 3 }, bank: "Canara Bank" });

    const second = (await readImportFile(textFile("deposits.csv", csv), undefined, members)) as Extract<ImportRead, { kind: "fd" }>;
    expect(second.list.bank).toBe("Canara Bank");
    expect(depositsOf(second.list).map((d) => [d.account_no, d.start])).toEqual([["501", "2024-02-01"]]);
  });

  test.each([
    { name: "fd-list.ods", bank: "Canara Bank", deposits: ["110023456789", "110023456790"] },
    { name: "fd-list.xlsb", bank: "Union Bank of India", deposits: ["5501", "5502"] },
  ])("a deposit list saved as $name is read by the spreadsheet reader", async ({ name, bank, deposits }) => {
    const { list } = await read(name, "fd", await family());
    expect(list.bank).toBe(bank);
    expect(depositsOf(list).map((deposit) => deposit.account_no)).toEqual(deposits);
  });

  test.each([
    { label: "a file of no bytes", file: textFile("statement.pdf", ""), message: EMPTY_FILE },
    { label: "an empty spreadsheet", file: textFile("deposits.xlsx", ""), message: EMPTY_FILE },
    { label: "a spreadsheet named as a PDF", file: { ...fixtureFile("icici-deposits.xlsx"), name: "icici-deposits.pdf" }, message: NOT_A_PDF },
    { label: "a PDF named as a spreadsheet", file: { ...fixtureFile("fd-summary.pdf"), name: "fd-summary.xlsb" }, message: "Not a readable spreadsheet: Cannot detect file format" },
  ])("$label gets the app's own sentence", async ({ file, message }) => {
    await expect(readImportFile(file, undefined, await family())).rejects.toThrow(message);
  });

  test.each([
    {
      label: "short headings are read as they are",
      csv: "Dep. No.,Dep. Amt.,ROI,Open Dt,Mat. Date,Mat. Amt.\n7701,\"1,00,000.00\",7.10,05-Apr-2024,05-Apr-2025,\"1,07,298.00\"\n",
      missing: [],
      deposits: [["7701", 100000, "2024-04-05", "2025-04-05"]],
    },
    {
      label: "headings the reader does not place open the column picker",
      csv: "Ref,Sum,Yield,From,Till\n7702,\"50,000.00\",7.25,01/04/2024,01/04/2025\n",
      missing: ["principal", "rate", "start", "maturity"],
      deposits: [],
    },
  ])("a deposit list with $label", async ({ csv, missing, deposits }) => {
    const got = await readImportFile(textFile("deposits.csv", csv), undefined, await family());
    expect(got.kind).toBe("fd");
    const { list } = got as Extract<ImportRead, { kind: "fd" }>;
    const read = readFdRows(list.rows, list.header.headerRow, list.mapping);
    expect(read.missing).toEqual(missing);
    expect(read.rows.map((d) => [d.account_no, d.principal, d.start, d.maturity])).toEqual(deposits);
  });

  test("a sheet that is neither kind names what a deposit list needs", async () => {
    await expect(readImportFile(textFile("notes.CSV", "a,b\n1,2\n"), undefined, await family())).rejects.toThrow(
      "This file isn't an NPS statement or a list of fixed deposits.",
    );
  });
});
