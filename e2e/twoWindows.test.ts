// Two windows of the app on one record, as two pages of one browser: a
// dialog left open in one while the other saves a change keeps that change
// when it saves its own, and a dialog on a record the other deleted saves
// nothing and says why.
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import type { DemoFamily } from "../web/demo/demoFamily";
import { assetPagePath } from "../web/finance";
import { sql, useApp } from "./support/app";
import { pageSettled } from "./support/clientRoute";

const app = useApp();

const CHANGED_ELSEWHERE = "This entry was changed in another window. Close this dialog and open it again to see it as stored.";

type Change = { label: string; value: string };
type DialogCase = {
  name: string;
  path: (family: DemoFamily) => string;
  opener: (page: Page) => Locator;
  /** The record the dialog edits: its table, and how to find its row. */
  table: string;
  id: (family: DemoFamily) => Promise<number>;
  other: Change;
  own: Change;
  /** What the own field is set to on a record since deleted: a value it takes, other than the one it shows. */
  ownAgain: string;
  /** The two changes as they read in the stored row. */
  stored: (id: number) => Promise<unknown[]>;
  expected: unknown[];
};

const main = (page: Page) => page.locator("main");
const firstRowId = async (query: string, params: (string | number)[]) => (await sql<{ id: number }>(app(), query, params))[0].id;

const cases: DialogCase[] = [
  {
    name: "the asset form",
    path: (family) => assetPagePath({ asset: family.assets.ashaFd }),
    opener: (page) => main(page).getByRole("button", { name: "Edit", exact: true }),
    table: "assets",
    id: async (family) => family.assets.ashaFd.id,
    other: { label: "Notes (optional)", value: "Renewal slip in the locker" },
    own: { label: "Nominee", value: "Meera Rao" },
    ownAgain: "Meera V. Rao",
    stored: (id) => sql(app(), "SELECT notes, nominee, data FROM assets WHERE id = ?", [id]).then((rows) => rows.map((row) => [row.notes, row.nominee])),
    expected: [["Renewal slip in the locker", "Meera Rao"]],
  },
  {
    name: "the member dialog",
    path: () => "/members",
    opener: (page) => main(page).getByRole("button", { name: "Edit", exact: true }).first(),
    table: "members",
    id: async (family) => family.members.asha.id,
    other: { label: "PAN (optional)", value: "BXHPR4821D" },
    own: { label: "Full name", value: "Asha R. Rao" },
    ownAgain: "Asha Rajan Rao",
    stored: (id) => sql(app(), "SELECT name, pan FROM members WHERE id = ?", [id]).then((rows) => rows.map((row) => [row.name, row.pan])),
    expected: [["Asha R. Rao", "BXHPR4821D"]],
  },
  {
    name: "the income dialog",
    path: () => "/cashflow",
    // By the name the demo gives it, or the one the case above saved.
    opener: (page) => main(page).getByRole("button", { name: /^Salary · (Larsen & Toubro|L&T)\s/ }),
    table: "income",
    id: async (family) => family.income.ashaSalary.id,
    other: { label: "Take-home amount (₹)", value: "1,90,000" },
    own: { label: "Name", value: "Salary · L&T" },
    ownAgain: "Salary · LTIMindtree",
    stored: (id) => sql(app(), "SELECT name, amount FROM income WHERE id = ?", [id]).then((rows) => rows.map((row) => [row.name, row.amount])),
    expected: [["Salary · L&T", 190_000]],
  },
  {
    name: "the tenancy dialog",
    path: (family) => assetPagePath({ asset: family.assets.kothrudFlat }),
    // The tenant's card: its Edit stands beside "Moved out", the only Edit of that name on the page.
    opener: (page) => main(page).getByRole("button", { name: "Edit", exact: true }),
    table: "income",
    id: async (family) => family.income.kothrudRent.id,
    other: { label: "Security deposit (₹) (optional)", value: "1,20,000" },
    own: { label: "Every (months) (optional)", value: "12" },
    ownAgain: "10",
    stored: (id) =>
      sql<{ data: string }>(app(), "SELECT data FROM income WHERE id = ?", [id]).then((rows) =>
        rows.map((row) => [JSON.parse(row.data).deposit, JSON.parse(row.data).escalation_months]),
      ),
    expected: [[120_000, 12]],
  },
  {
    name: "the transaction dialog",
    path: (family) => `/investments/${family.instruments.infy.id}-${family.instruments.infy.memberId}`,
    // The latest buy, the row `id` finds: the list runs newest first.
    opener: (page) => main(page).getByRole("button", { name: /^Edit Buy on / }).first(),
    table: "transactions",
    id: (family) =>
      firstRowId("SELECT id FROM transactions WHERE instrument_id = ? AND member_id = ? AND type = 'buy' ORDER BY date DESC, id DESC LIMIT 1", [
        family.instruments.infy.id,
        family.instruments.infy.memberId,
      ]),
    other: { label: "Demat or broker account (optional)", value: "IN30021412345678" },
    own: { label: "Units", value: "7" },
    ownAgain: "8",
    stored: (id) => sql(app(), "SELECT folio, units FROM transactions WHERE id = ?", [id]).then((rows) => rows.map((row) => [row.folio, row.units])),
    expected: [["IN30021412345678", 7]],
  },
];

async function openDialog(path: string, opener: DialogCase["opener"]) {
  const running = app();
  const { page } = await running.open(path);
  await pageSettled(page);
  await opener(page).click();
  const dialog = page.getByRole("dialog");
  await dialog.waitFor();
  return { page, dialog };
}

const submit = (dialog: Locator) => dialog.locator('button[type="submit"]').click();

/** Waits for the dialog to reach `state`; when it does not, the failure says what the dialog reads instead. */
async function dialogReaches(dialog: Locator, what: string, state: Promise<unknown>): Promise<void> {
  await state.catch(async () => {
    throw new Error(`The dialog did not ${what}; it reads: ${await dialog.innerText()}`);
  });
}

describe.each(cases)("$name in two windows", (dialogCase) => {
  it("keeps the change the other window saved while it was open, and applies its own", async () => {
    const family = app().family!;
    const path = dialogCase.path(family);
    const mine = await openDialog(path, dialogCase.opener);
    const other = await openDialog(path, dialogCase.opener);
    await other.dialog.getByLabel(dialogCase.other.label, { exact: true }).fill(dialogCase.other.value);
    await submit(other.dialog);
    await dialogReaches(other.dialog, "close", other.dialog.waitFor({ state: "detached" }));

    await mine.dialog.getByLabel(dialogCase.own.label, { exact: true }).fill(dialogCase.own.value);
    await submit(mine.dialog);
    await dialogReaches(mine.dialog, "close", mine.dialog.waitFor({ state: "detached" }));
    expect(await dialogCase.stored(await dialogCase.id(family))).toEqual(dialogCase.expected);
    await mine.page.close();
    await other.page.close();
  });
});

// After every case above: deleting a member takes their records with them, so the member goes last.
const memberLast = [...cases].sort((a, b) => Number(a.table === "members") - Number(b.table === "members"));
describe.each(memberLast)("$name on a record deleted in another window", (dialogCase) => {
  it("saves nothing and says so", async () => {
    const family = app().family!;
    const mine = await openDialog(dialogCase.path(family), dialogCase.opener);
    const id = await dialogCase.id(family);
    await app().host.invoke("db_execute", { sql: `DELETE FROM ${dialogCase.table} WHERE id = ?`, params: [id] });

    await mine.dialog.getByLabel(dialogCase.own.label, { exact: true }).fill(dialogCase.ownAgain);
    await submit(mine.dialog);
    await dialogReaches(mine.dialog, "refuse the save", mine.dialog.getByText(CHANGED_ELSEWHERE).waitFor());
    expect(await sql(app(), `SELECT * FROM ${dialogCase.table} WHERE id = ?`, [id])).toEqual([]);
    await mine.page.close();
  });
});
