// Reading and writing SIP plans.
import { dbBatch, dbExecute, dbQuery, type Stmt } from "../../data";
import { saveById } from "../../data/saveById";
import { addDays, today } from "../../format";
import { type SipPlan, type SipRow, type SipStatus, toSipPlan } from "./sipPlan";

export type SipPlanInput = Omit<SipPlan, "id"> & { id?: number | null };

export async function loadSipPlans(): Promise<SipPlan[]> {
  return (await dbQuery<SipRow>("SELECT * FROM sips ORDER BY id")).map(toSipPlan);
}

/** Updates the plan with a truthy id, else inserts it; gives its id. An empty folio or end is stored as none. */
export function saveSipPlan(plan: SipPlanInput): Promise<number> {
  const values = [
    plan.instrumentId,
    plan.memberId,
    plan.folio || null,
    plan.amount,
    plan.frequency,
    plan.day,
    plan.start,
    plan.end || null,
    plan.status,
    JSON.stringify({ stepUp: plan.stepUp || 0 }),
  ];
  return saveById(
    plan.id,
    {
      sql: "UPDATE sips SET instrument_id=?, member_id=?, folio=?, amount=?, frequency=?, day=?, start=?, end_date=?, status=?, data=? WHERE id=?",
      params: [...values, plan.id ?? null],
    },
    {
      sql:
        "INSERT INTO sips(instrument_id, member_id, folio, amount, frequency, day, start, end_date, status, data, generated_through)" +
        " VALUES (?,?,?,?,?,?,?,?,?,?,?)",
      params: [...values, plan.generatedThrough ?? null],
    },
  );
}

/**
 * Resuming starts after yesterday, so the paused time is never filled in
 * afterwards; stopping ends the plan today unless it has an end already.
 */
export async function setSipStatus(id: number, status: SipStatus): Promise<void> {
  const now = today();
  if (status === "active") {
    await dbExecute("UPDATE sips SET status='active', generated_through = max(coalesce(generated_through, ''), ?) WHERE id=?", [
      addDays(now, -1),
      id,
    ]);
  } else if (status === "stopped") {
    await dbExecute("UPDATE sips SET status='stopped', end_date = coalesce(end_date, ?) WHERE id=?", [now, id]);
  } else {
    await dbExecute("UPDATE sips SET status=? WHERE id=?", [status, id]);
  }
}

/** Marks a written instalment as the owner's, so that no statement reports it missed. */
export async function keepSipInstalment(transactionId: number): Promise<void> {
  await dbExecute("UPDATE transactions SET note='SIP instalment (kept by you)' WHERE id=?", [transactionId]);
}

/** Deletes the plan and, unless told not to, the instalments it wrote (no other row), in one batch. */
export async function deleteSipPlan(planId: number, withInstalments = true): Promise<void> {
  const statements: Stmt[] = [];
  if (withInstalments) {
    statements.push({ sql: "DELETE FROM transactions WHERE source='sip' AND source_ref LIKE ?", params: [`sip:${planId}:%`] });
  }
  statements.push({ sql: "DELETE FROM sips WHERE id=?", params: [planId] });
  await dbBatch(statements);
}
