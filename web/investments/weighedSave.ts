// A transaction's save weighs the row against the holding as stored at Save,
// not as the dialog's page read it, and writes it on that same reading: the
// write applies only while the holding's rows are as weighed. A row another
// window saved in between makes the save weigh again (and ask again, where
// the answer changes), never write on a stale answer.
import { CHANGED_ELSEWHERE, errorMessage, type HoldingReading, readHolding } from "../data";
import type { ConfirmOptions } from "../ui";
import { holdingOversellQuestion } from "./oversell";

const attempts = 3;

/**
 * Saves `row` of the member's holding with `write`, given the reading it was
 * weighed on. `ask` is put the oversell question where there is one; false
 * from it saves nothing. True when saved; rejects with the write's error, or
 * with CHANGED_ELSEWHERE when the holding is gone or kept changing.
 */
export async function weighedSave(
  holding: { instrumentId: number; memberId: number },
  row: { id: number | null; date: string; units: number },
  ask: (question: ConfirmOptions) => Promise<boolean>,
  write: (reading: HoldingReading) => Promise<unknown>,
): Promise<boolean> {
  for (let attempt = 1; ; attempt++) {
    const reading = await readHolding(holding.instrumentId, holding.memberId);
    // Deleted in another window: nothing to weigh, and nothing to ask about.
    if (!reading.present) throw new Error(CHANGED_ELSEWHERE);
    const question = holdingOversellQuestion(reading.rows, row);
    if (question && !(await ask(question))) return false;
    try {
      await write(reading);
      return true;
    } catch (error) {
      if (attempt >= attempts || errorMessage(error) !== CHANGED_ELSEWHERE) throw error;
      if ((await readHolding(holding.instrumentId, holding.memberId)).mark === reading.mark) throw error;
    }
  }
}
