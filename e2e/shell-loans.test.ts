// The loan page in the real desktop window on the demo family: the home loan
// opened, a prepayment typed as real key events, refused first for more than
// was owed, then recorded; found in the ledger, the toast and the schedule.
import { describe, expect, it } from "vitest";
import { loanSummary } from "../web/finance";
import { formatMoney, today } from "../web/format";
import type { DemoFamily } from "../web/demo/demoFamily";
import { useAppWindow } from "./support/appWindow";
import { seedDemoFamilyInWindow } from "./support/windowDemoFamily";
import { waitForToast } from "./support/windowToasts";

let family: DemoFamily;
const appWindow = useAppWindow({ start: async (window) => (family = await seedDemoFamilyInWindow(window)) });
const dialog = '[role="dialog"]';
const backspace = "\uE003";

const storedLoan = async (id: number) =>
  JSON.parse((await appWindow().invoke<{ data: string }[]>("db_query", { sql: "SELECT data FROM assets WHERE id = ?", params: [id] }))[0].data) as Record<
    string,
    unknown
  >;


describe("a loan in the desktop window", () => {
  it("records a prepayment on the home loan typed with the keyboard", async () => {
    const { go, waitForText, press, field, session } = appWindow();
    const id = family.assets.homeLoan.id;
    const before = await storedLoan(id);
    const date = today();
    await go(`/loans/${id}`);
    await waitForText("Loan account HL00039812275");
    await waitForText(`${loanSummary(before, date)!.emisPaid} of ${loanSummary(before, date)!.emisTotal} EMIs paid`);
    await press("Record prepayment", { within: "header" });
    await waitForText("Record a prepayment");

    const amount = await field("Amount (₹)");
    await session.type(amount, "50000000");
    await press("Record prepayment", { within: dialog });
    await waitForText("was owed on that date");
    expect((await storedLoan(id)).prepayments).toEqual(before.prepayments);

    await session.type(amount, `${backspace.repeat(8)}300000`);
    await waitForText("= ₹3,00,000");
    await press("Record prepayment", { within: dialog });
    await waitForToast(session, "Prepayment recorded");
    const after = await storedLoan(id);
    expect(after.prepayments).toEqual([...(before.prepayments as unknown[]), { date, amount: 3_00_000, effect: "tenure" }]);
    const summary = loanSummary(after, date)!;
    expect(summary.emisTotal).toBeLessThan(loanSummary(before, date)!.emisTotal);
    await waitForText(`${summary.emisPaid} of ${summary.emisTotal} EMIs paid`);
    await waitForText(formatMoney(summary.outstanding));
  });
});
