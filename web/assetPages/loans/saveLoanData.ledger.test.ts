// A loan changed from two windows on a real ledger (the development host over
// loopback): each change reads the stored row and applies only itself.
import { expect, test } from "vitest";
import { CHANGED_ELSEWHERE, dbExecute, dbFirst, saveAsset } from "../../data";
import { useDevhost } from "../../data/testing/devhost";
import { withEntryReplaced } from "./loanChanges";
import { saveLoanData } from "./saveLoanData";

useDevhost();

const stored = async (id: number) => {
  const row = await dbFirst<{ name: string; data: string; is_closed: number }>("SELECT name, data, is_closed FROM assets WHERE id = ?", [id]);
  return { ...row!, data: JSON.parse(row!.data) };
};

test("a rate change saved from a window that read the loan before a prepayment keeps the prepayment, the name and the closing", async () => {
  const loan = await saveAsset({ member_id: null, type: "loan", name: "Home loan", data: { principal: 50_00_000, rate: 8.5, months: 240, start: "2020-02-05" } });
  const prepayment = { date: "2024-03-01", amount: 2_00_000, effect: "tenure" };
  await saveLoanData(loan, (data) => withEntryReplaced(data, "prepayments", "date", null, prepayment));
  // Meanwhile another window renamed and closed it.
  await dbExecute("UPDATE assets SET name = 'SBI home loan', is_closed = 1 WHERE id = ?", [loan]);

  await saveLoanData(loan, (data) => withEntryReplaced(data, "rate_changes", "from", null, { from: "2024-06-01", rate: 7.9, effect: "tenure" }));

  const after = await stored(loan);
  expect(after.name).toBe("SBI home loan");
  expect(after.is_closed).toBe(1);
  expect(after.data.prepayments).toEqual([prepayment]);
  expect(after.data.rate_changes).toEqual([{ from: "2024-06-01", rate: 7.9, effect: "tenure" }]);
});

test("an edit of an entry another window deleted writes nothing and says so", async () => {
  const entry = { date: "2024-03-01", amount: 1_00_000, effect: "tenure" };
  const loan = await saveAsset({ member_id: null, type: "loan", name: "Car loan", data: { principal: 8_00_000, rate: 9, months: 60, start: "2023-01-05", prepayments: [] } });
  await expect(saveLoanData(loan, (data) => withEntryReplaced(data, "prepayments", "date", entry, { ...entry, amount: 2 }))).rejects.toThrow(
    "This entry was changed in another window",
  );
  expect((await stored(loan)).data.prepayments).toEqual([]);
});

test("a loan deleted meanwhile is not written again", async () => {
  const loan = await saveAsset({ member_id: null, type: "loan", name: "Gone", data: { principal: 1 } });
  await dbExecute("DELETE FROM assets WHERE id = ?", [loan]);
  await expect(saveLoanData(loan, (data) => data)).rejects.toThrow(CHANGED_ELSEWHERE);
  expect(await dbFirst("SELECT id FROM assets WHERE id = ?", [loan])).toBeNull();
});
