// SIP plans and their instalments against a real ledger, with fund NAVs from
// a fake NAV history service.
import { beforeEach, describe, expect, test, vi } from "vitest";
import { dbExecute, dbFirst, dbQuery } from "../../data";
import { addDays, addMonths, today } from "../../format";
import { addInstrument, addMember, addPrice, addTransactionRow } from "../../testing/ledgerRows";
import { useMarketLedger } from "../../testing/marketLedger";
import type { SipPlanInput } from "./sipPlans";

const ledger = useMarketLedger();

// NAV histories stay in memory for the page's life: each test is a new page.
let sips: typeof import("./sipPlans");
let writer: typeof import("./sipInstalments");
beforeEach(async () => {
  vi.resetModules();
  sips = await import("./sipPlans");
  writer = await import("./sipInstalments");
});

type Instalment = { date: string; units: number; price: number; amount_minor: number; note: string; source_ref: string };
const instalments = (instrumentId: number) =>
  dbQuery<Instalment>(
    "SELECT date, units, price, amount_minor, note, source_ref FROM transactions WHERE instrument_id = ? AND source = 'sip' ORDER BY date",
    [instrumentId],
  );
const generatedThrough = async (planId: number) =>
  (await dbFirst<{ generated_through: string | null }>("SELECT generated_through FROM sips WHERE id = ?", [planId]))!.generated_through;

async function fundWithPlan(code: string, fields: Partial<SipPlanInput> = {}) {
  const memberId = await addMember();
  const instrumentId = await addInstrument({ kind: "mf", name: `Fund ${code}`, amfi_code: code });
  const planId = await sips.saveSipPlan({
    instrumentId,
    memberId,
    folio: "F1",
    amount: 5000,
    frequency: "monthly",
    day: 5,
    start: "2024-01-01",
    end: null,
    status: "active",
    generatedThrough: null,
    stepUp: 0,
    ...fields,
  });
  return { memberId, instrumentId, planId };
}

describe("writing due instalments", () => {
  test("writes at the day's price, skips what a real purchase covers, stops at a missing price and resumes there", async () => {
    const { market } = ledger();
    const { memberId, instrumentId, planId } = await fundWithPlan("100");
    market.setNavHistory("100", [
      { date: "2024-01-05", nav: 50 },
      { date: "2024-02-05", nav: 40 },
      { date: "2024-04-05", nav: 62.5 },
    ]);
    await addTransactionRow({ instrumentId, memberId, folio: "F1", date: "2024-02-07", units: 126, price: 40, amountMinor: 505_000, source: "cas" });

    expect(await writer.writeDueSipInstalments("2024-04-10")).toBe(1);
    expect(await instalments(instrumentId)).toEqual([
      { date: "2024-01-05", units: 100, price: 50, amount_minor: 500_000, note: "SIP instalment (expected)", source_ref: `sip:${planId}:2024-01-05` },
    ]);
    // March has no NAV within a week: the plan stops after the covered February instalment.
    expect(await generatedThrough(planId)).toBe("2024-02-05");
    expect(await writer.writeDueSipInstalments("2024-04-10")).toBe(0);

    await addPrice(instrumentId, "2024-03-05", 50, "Manual");
    expect(await writer.writeDueSipInstalments("2024-04-10")).toBe(2);
    expect((await instalments(instrumentId)).map((row) => [row.date, row.units])).toEqual([
      ["2024-01-05", 100],
      ["2024-03-05", 100],
      ["2024-04-05", 80],
    ]);
    expect(await generatedThrough(planId)).toBe("2024-04-05");
  });

  test("an instalment written once is never written twice, even when the plan forgets how far it got", async () => {
    const { market } = ledger();
    const { instrumentId, planId } = await fundWithPlan("200", { start: "2024-03-01" });
    market.setNavHistory("200", [{ date: "2024-03-05", nav: 25 }]);

    const [first, shared] = [writer.generateSipInstalments("2024-03-10"), writer.generateSipInstalments("2024-03-10")];
    expect(shared).toBe(first);
    expect(await first).toBe(1);
    await dbExecute("UPDATE sips SET generated_through = NULL WHERE id = ?", [planId]);

    expect(await writer.generateSipInstalments("2024-03-10")).toBe(0);
    expect(await instalments(instrumentId)).toHaveLength(1);
    expect(await generatedThrough(planId)).toBe("2024-03-05");
  });

  test("a plan saved while a run that read the plans before it is under way has its instalments written when the save resolves", async () => {
    const { market } = ledger();
    await fundWithPlan("250", { start: "2024-03-01" });
    market.setNavHistory("250", [{ date: "2024-03-05", nav: 25 }]);
    market.setNavHistory("260", [{ date: "2024-03-05", nav: 20 }]);
    // A portfolio read began writing before the plan was saved.
    const underWay = writer.generateSipInstalments("2024-03-10");
    const memberId = await addMember();
    const instrumentId = await addInstrument({ kind: "mf", name: "Fund 260", amfi_code: "260" });
    const plan = { instrumentId, memberId, folio: "F1", amount: 5000, frequency: "monthly", day: 5, start: "2024-03-01", end: null, status: "active", generatedThrough: null, stepUp: 0 } as const;
    await writer.saveSipPlanWithInstalments(plan, "2024-03-10");
    expect((await instalments(instrumentId)).map((row) => [row.date, row.units])).toEqual([["2024-03-05", 250]]);
    expect(await underWay).toBe(1);
  });

  test("a price of 0 counts as none: that plan waits, and the other plans are still written", async () => {
    const { market } = ledger();
    const broken = await fundWithPlan("300", { start: "2024-03-01" });
    const fine = await fundWithPlan("400", { start: "2024-03-01" });
    await addPrice(broken.instrumentId, "2024-03-05", 0, "Manual");
    market.setNavHistory("400", [{ date: "2024-03-05", nav: 10 }]);

    expect(await writer.writeDueSipInstalments("2024-03-10")).toBe(1);
    expect(await instalments(broken.instrumentId)).toEqual([]);
    expect(await generatedThrough(broken.planId)).toBeNull();
    expect((await instalments(fine.instrumentId)).map((row) => row.units)).toEqual([500]);
  });

  test("a plan paused for months and resumed writes nothing for those months", async () => {
    const { market } = ledger();
    const now = today();
    const { instrumentId, planId } = await fundWithPlan("500", { start: addMonths(now, -4), status: "paused" });
    market.setNavHistory("500", [{ date: addDays(now, -1), nav: 10 }]);

    expect(await writer.writeDueSipInstalments(now)).toBe(0);
    await sips.setSipStatus(planId, "active");
    expect(await generatedThrough(planId)).toBe(addDays(now, -1));
    expect(await writer.writeDueSipInstalments(now)).toBe(0);
    expect(await instalments(instrumentId)).toEqual([]);
    expect(market.requests("mf_history")).toEqual([]);
  });
});

describe("plan edits", () => {
  test("a plan saved, read back, updated, stopped and deleted with only its own instalments", async () => {
    const memberId = await addMember();
    const instrumentId = await addInstrument({ kind: "mf", name: "Fund", amfi_code: "1" });
    const input: SipPlanInput = {
      instrumentId,
      memberId,
      folio: "",
      amount: 2500,
      frequency: "weekly",
      day: 1,
      start: "2024-01-03",
      end: "",
      status: "active",
      generatedThrough: "2024-01-10",
      stepUp: 0.05,
    };
    const id = await sips.saveSipPlan(input);
    expect(await sips.loadSipPlans()).toEqual([{ ...input, id, folio: null, end: null }]);

    expect(await sips.saveSipPlan({ ...input, id, amount: 3000, stepUp: 0, generatedThrough: null })).toBe(id);
    expect((await sips.loadSipPlans())[0]).toMatchObject({ amount: 3000, stepUp: 0, generatedThrough: "2024-01-10" });

    await sips.setSipStatus(id, "stopped");
    expect((await sips.loadSipPlans())[0]).toMatchObject({ status: "stopped", end: today() });
    await sips.setSipStatus(id, "paused");
    expect((await sips.loadSipPlans())[0]).toMatchObject({ status: "paused", end: today() });

    // A plan numbered so that its id begins with the first one's.
    const other = await sips.saveSipPlan({ ...input, id: null });
    await dbExecute("UPDATE sips SET id = ? WHERE id = ?", [id * 10 + 1, other]);
    for (const ref of [`sip:${id}:2024-01-03`, `sip:${id}:2024-01-10`, `sip:${id * 10 + 1}:2024-01-03`]) {
      await addTransactionRow({ instrumentId, memberId, date: ref.slice(-10), units: 1, price: 10, source: "sip", sourceRef: ref });
    }
    await addTransactionRow({ instrumentId, memberId, date: "2024-01-03", units: 1, price: 10, source: "cas", sourceRef: `sip:${id}:cas` });

    await sips.deleteSipPlan(id);
    expect((await sips.loadSipPlans()).map((plan) => plan.id)).toEqual([id * 10 + 1]);
    expect((await dbQuery<{ source_ref: string }>("SELECT source_ref FROM transactions ORDER BY id")).map((row) => row.source_ref)).toEqual([
      `sip:${id * 10 + 1}:2024-01-03`,
      `sip:${id}:cas`,
    ]);

    await sips.deleteSipPlan(id * 10 + 1, false);
    expect(await sips.loadSipPlans()).toEqual([]);
    expect(await dbQuery("SELECT count(*) AS n FROM transactions")).toEqual([{ n: 2 }]);
  });
});

describe("reconciling with a statement", () => {
  test("confirmed instalments give way, missed ones are noted, kept ones and later ones stay pending", async () => {
    const { reconcileSipsWithCas } = await import("./sipReconcile");
    const memberId = await addMember();
    const instrumentId = await addInstrument({ kind: "mf", name: "Fund", amfi_code: "1" });
    const sip = (date: string, note = "SIP instalment (expected)") =>
      addTransactionRow({ instrumentId, memberId, date, units: 100, price: 50, source: "sip", sourceRef: `sip:1:${date}`, note });
    const january = await sip("2024-01-05");
    const kept = await sip("2024-01-20", "SIP instalment (kept by you)");
    const february = await sip("2024-02-05");
    const march = await sip("2024-03-05");
    const april = await sip("2024-04-05");
    const cas = (date: string, amountMinor: number) =>
      addTransactionRow({ instrumentId, memberId, date, units: 100, price: 50, amountMinor, source: "cas" });
    const casJanuary = await cas("2024-01-06", 500_000);
    const casMarch = await cas("2024-03-04", 525_000);

    const result = await reconcileSipsWithCas(instrumentId, memberId, { from: "2024-01-01", to: "2024-03-31" }, "Fund");

    expect(result).toMatchObject({ instrumentId, memberId, name: "Fund" });
    expect(result.matched.map((pair) => [pair.auto.id, pair.real.id])).toEqual([[january, casJanuary]]);
    expect(result.changed.map((pair) => [pair.auto.id, pair.real.id])).toEqual([[march, casMarch]]);
    expect(result.missed.map((instalment) => instalment.id)).toEqual([february]);
    expect(result.pending.map((instalment) => instalment.id)).toEqual([april, kept]);
    expect(await dbQuery("SELECT id, note FROM transactions WHERE source = 'sip' ORDER BY date")).toEqual([
      { id: kept, note: "SIP instalment (kept by you)" },
      { id: february, note: "Not found in CAS (statement to 2024-03-31)" },
      { id: april, note: "SIP instalment (expected)" },
    ]);

    await sips.keepSipInstalment(february);
    const again = await reconcileSipsWithCas(instrumentId, memberId, { from: "2024-01-01", to: "2024-03-31" }, "Fund");
    expect(again.missed).toEqual([]);
    expect(await dbFirst("SELECT note FROM transactions WHERE id = ?", [february])).toEqual({ note: "SIP instalment (kept by you)" });
  });
});
