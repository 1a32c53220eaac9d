// A loan changed from two windows on a real ledger (the development host over
// loopback): each change reads the stored row and applies only itself.
import { expect, test } from "vitest";
import { CHANGED_ELSEWHERE, dbExecute, dbFirst, saveAsset } from "../../data";
import { useDevhost } from "../../data/testing/devhost";
import { loanTerms } from "../../finance";
import { formatMoney } from "../../format";
import { owedOn, withEntryReplaced, withPrepaymentReplaced } from "./loanChanges";
import { withPayoutChecked } from "./payouts";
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

test("two prepayments, each within what the dialog saw owed, do not both go in: the second is refused against the stored loan", async () => {
  const data = { principal: 50_00_000, rate: 8.5, months: 240, start: "2020-02-05" };
  const loan = await saveAsset({ member_id: null, type: "loan", name: "Home loan", data });
  const owed = owedOn(data, "2024-03-01");
  // Both windows opened the dialog before either saved: each saw the whole amount owed.
  const prepayment = { date: "2024-03-01", amount: Math.round(owed - 1_00_000), effect: "tenure" };
  await saveLoanData(loan, (stored) => withPrepaymentReplaced(stored, null, prepayment));
  const left = owedOn((await stored(loan)).data, "2024-03-01");
  await expect(saveLoanData(loan, (stored) => withPrepaymentReplaced(stored, null, { ...prepayment, effect: "emi" }))).rejects.toThrow(
    `Only ${formatMoney(left)} was owed on that date`,
  );
  expect((await stored(loan)).data.prepayments).toEqual([prepayment]);
});

test("a prepayment dated before a stored one that it would push over what was owed is refused", async () => {
  const data = { principal: 10_00_000, rate: 9, months: 120, start: "2020-02-05" };
  const loan = await saveAsset({ member_id: null, type: "loan", name: "Car loan", data });
  const later = { date: "2024-06-01", amount: Math.round(owedOn(data, "2024-06-01") - 50_000), effect: "tenure" };
  await saveLoanData(loan, (stored) => withPrepaymentReplaced(stored, null, later));
  await expect(saveLoanData(loan, (stored) => withPrepaymentReplaced(stored, null, { date: "2024-01-01", amount: 1_00_000, effect: "tenure" }))).rejects.toThrow(
    `That leaves the prepayment of ${formatMoney(later.amount)} on 1 Jun 2024 more than`,
  );
  expect((await stored(loan)).data.prepayments).toEqual([later]);
});

test("two payouts of what the sanction left are not both stored: the second is refused against the stored payouts", async () => {
  const data = { kind: "Education loan", principal: 20_00_000, rate: 10, disbursed_on: "2023-07-01", start: "2027-01-05", months: 60, disbursals: [{ date: "2023-07-01", amount: 18_00_000 }] };
  const loan = await saveAsset({ member_id: null, type: "loan", name: "Education loan", data });
  const terms = loanTerms(data)!;
  const payout = { date: "2024-07-01", amount: 2_00_000 };
  await saveLoanData(loan, (stored) => withPayoutChecked(stored, loanTerms(stored) ?? terms, null, payout));
  await expect(saveLoanData(loan, (stored) => withPayoutChecked(stored, loanTerms(stored) ?? terms, null, { ...payout, date: "2024-08-01" }))).rejects.toThrow(
    "That's more than the ₹20,00,000 sanctioned (₹20,00,000 already recorded)",
  );
  expect((await stored(loan)).data.disbursals).toEqual([{ date: "2023-07-01", amount: 18_00_000 }, payout]);
});
