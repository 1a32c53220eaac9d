// Writing the instalments of SIP plans that fell due, so that holdings are
// right between statement imports. Each instalment is written at the price
// of its day, unless a real purchase already stands for it.
import { priceOnDate } from "../prices";
import { dbBatch, dbFirst, dbQuery, type Instrument, type Stmt, type Transaction } from "../../data";
import { addDays, rupeesToPaise } from "../../format";
import { matchSipInstalments } from "./sipMatching";
import type { SipPlan } from "./sipPlan";
import { loadSipPlans, saveSipPlan, type SipPlanInput } from "./sipPlans";
import { sipPurchaseOf } from "./sipPurchaseRow";
import { dueSipInstalments } from "./sipSchedule";

const insertInstalment =
  "INSERT OR IGNORE INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref)" +
  " VALUES (?,?,?,?, 'sip', ?,?,?, ?, 'sip', ?)";

/**
 * Writes every active plan's instalments due up to yesterday and answers
 * how many were inserted. Per plan, its instalments and its new
 * generated-through date go in one batch. A plan stops at the first
 * instalment without a price (the next run starts there again); a plan
 * whose instrument is gone is skipped. The unique reference of each
 * instalment makes a repeated run harmless.
 */
export async function writeDueSipInstalments(today: string): Promise<number> {
  const yesterday = addDays(today, -1);
  let inserted = 0;
  for (const plan of (await loadSipPlans()).filter((candidate) => candidate.status === "active")) {
    const due = dueSipInstalments(plan, yesterday);
    if (due.length === 0) continue;
    const instrument = await dbFirst<Instrument>("SELECT * FROM instruments WHERE id=?", [plan.instrumentId]);
    if (!instrument) continue;
    const statements = await planStatements(plan, instrument, due);
    if (statements.length === 0) continue;
    const results = await dbBatch(statements);
    inserted += results.filter((_, i) => statements[i].sql === insertInstalment).reduce((sum, result) => sum + result.changes, 0);
  }
  return inserted;
}

async function planStatements(plan: SipPlan, instrument: Instrument, due: { date: string; amount: number }[]): Promise<Stmt[]> {
  const purchases = await dbQuery<Transaction>(
    "SELECT * FROM transactions WHERE instrument_id=? AND member_id=? AND source != 'sip' AND units > 0",
    [plan.instrumentId, plan.memberId],
  );
  const expected = due.map((instalment, i) => ({ id: -(i + 1), ...instalment, units: 1, type: "sip", folio: plan.folio }));
  const match = matchSipInstalments(expected, purchases.map(sipPurchaseOf), {});
  const covered = new Set([...match.matched, ...match.changed].map((pair) => pair.auto.date));

  const statements: Stmt[] = [];
  let through = plan.generatedThrough;
  for (const instalment of due) {
    if (!covered.has(instalment.date)) {
      const price = (await priceOnDate(instrument, instalment.date).catch(() => null))?.price;
      // A price of 0 would give infinite units: no usable price, like none.
      if (price === undefined || !(price > 0)) break;
      statements.push({
        sql: insertInstalment,
        params: [
          plan.instrumentId,
          plan.memberId,
          plan.folio,
          instalment.date,
          instalment.amount / price,
          price,
          rupeesToPaise(instalment.amount),
          "SIP instalment (expected)",
          `sip:${plan.id}:${instalment.date}`,
        ],
      });
    }
    through = instalment.date;
  }
  if (through !== plan.generatedThrough) {
    statements.push({ sql: "UPDATE sips SET generated_through=? WHERE id=?", params: [through, plan.id] });
  }
  return statements;
}

let running: Promise<number> | null = null;

/** The writer, single-flight: a call during a run gets that run's count. */
export function generateSipInstalments(today: string): Promise<number> {
  if (running) return running;
  const run = writeDueSipInstalments(today).finally(() => {
    if (running === run) running = null;
  });
  running = run;
  return run;
}

/**
 * The writer for a save of a plan: resolves once the instalments due are
 * written by a run that read the plans after the save, so that whatever the
 * page reads next shows them. A run already under way read the plans before
 * the save: it is waited for, not joined.
 */
export async function generateSipInstalmentsAfterSave(today: string): Promise<number> {
  await running?.catch(() => undefined);
  return generateSipInstalments(today);
}

/**
 * Saves a plan, then writes the instalments that fell due (best effort: one
 * without a price yet waits for the next run), so that the page reads after
 * a "Set up SIP" find the holding with them; gives the plan's id.
 */
export async function saveSipPlanWithInstalments(plan: SipPlanInput, today: string): Promise<number> {
  const id = await saveSipPlan(plan);
  await generateSipInstalmentsAfterSave(today).catch(() => undefined);
  return id;
}
