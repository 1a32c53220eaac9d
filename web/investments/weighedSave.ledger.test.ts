// A transaction's save weighed against the holding as stored, on a real
// ledger, while another window writes the same holding.
import { beforeEach, expect, test } from "vitest";
import { addTransaction, CHANGED_ELSEWHERE, dbBatch, dbExecute, dbQuery, deletePosition, findOrCreateInstrument, listTransactions, saveMember, updateTransaction } from "../data";
import { useDevhost } from "../data/testing/devhost";
import type { ConfirmOptions } from "../ui";
import { weighedSave } from "./weighedSave";

useDevhost();

let holding: { instrumentId: number; memberId: number };
const row = (date: string, units: number) => ({ date, type: units < 0 ? "sell" : "buy", units, price: 1500, amount: units * 1500 });
const units = async () => (await listTransactions(holding.instrumentId, holding.memberId)).map((txn) => txn.units);

beforeEach(async () => {
  await dbBatch([{ sql: "DELETE FROM transactions" }, { sql: "DELETE FROM members" }, { sql: "DELETE FROM instruments" }]);
  const memberId = await saveMember({ name: "Asha" });
  const instrumentId = await findOrCreateInstrument({ kind: "stock", name: "Infosys", symbol: "INFY.NS", currency: "INR" });
  holding = { instrumentId, memberId };
  await addTransaction({ ...row("2023-01-10", 100), instrument_id: instrumentId, member_id: memberId });
});

const add = (date: string, count: number) => (reading: Parameters<Parameters<typeof weighedSave>[3]>[0]) =>
  addTransaction({ ...row(date, count), instrument_id: holding.instrumentId, member_id: holding.memberId }, reading);

test("a sale that was covered when asked is asked again when another window's sale lands before it is written", async () => {
  const asked: string[] = [];
  // The other window sells 60 while this one is still answering: the write weighed on 100 held must not go in unasked.
  const ask = async (question: ConfirmOptions) => {
    asked.push(question.title);
    return false;
  };
  let first = true;
  const saved = await weighedSave(holding, { id: null, date: "2024-07-01", units: -80 }, ask, async (reading) => {
    if (first) {
      first = false;
      await dbExecute("INSERT INTO transactions(instrument_id, member_id, date, type, units, amount_minor, source) VALUES (?, ?, '2024-06-10', 'sell', -60, -9000000, 'manual')", [
        holding.instrumentId,
        holding.memberId,
      ]);
    }
    await add("2024-07-01", -80)(reading);
  });
  expect(saved).toBe(false);
  expect(asked).toEqual(["You held 40 units on 1 Jul 2024"]);
  expect(await units()).toEqual([-60, 100]);
});

test("a back-dated sale that a stored later sale outruns is asked about, and stored only when agreed", async () => {
  await addTransaction({ ...row("2024-06-10", -60), instrument_id: holding.instrumentId, member_id: holding.memberId });
  const declined = await weighedSave(holding, { id: null, date: "2023-05-01", units: -80 }, async () => false, add("2023-05-01", -80));
  expect([declined, await units()]).toEqual([false, [-60, 100]]);
  const agreed = await weighedSave(holding, { id: null, date: "2023-05-01", units: -80 }, async () => true, add("2023-05-01", -80));
  expect([agreed, await units()]).toEqual([true, [-60, -80, 100]]);
});

test("a buy edited below a later sale is asked about", async () => {
  await addTransaction({ ...row("2024-06-10", -60), instrument_id: holding.instrumentId, member_id: holding.memberId });
  const [buy] = await dbQuery<Parameters<typeof updateTransaction>[0]>("SELECT * FROM transactions WHERE units > 0");
  const asked: string[] = [];
  const saved = await weighedSave(holding, { id: buy.id, date: buy.date, units: 45 }, async (question) => (asked.push(question.title), false), (reading) =>
    updateTransaction(buy, row(buy.date, 100), row(buy.date, 45), reading),
  );
  expect([saved, asked, await units()]).toEqual([false, ["Later sales would take out more than you hold"], [-60, 100]]);
});

test("a sale on a holding deleted in another window says it changed and stores nothing", async () => {
  await deletePosition(holding.instrumentId, holding.memberId);
  await expect(weighedSave(holding, { id: null, date: "2024-07-01", units: -10 }, async () => true, add("2024-07-01", -10))).rejects.toThrow(CHANGED_ELSEWHERE);
  expect(await dbQuery("SELECT id FROM transactions")).toEqual([]);
});
