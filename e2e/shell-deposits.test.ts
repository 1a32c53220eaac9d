// A deposit in the real desktop window on the demo family: its page opened,
// renewed through the dialog with the new rate typed as real key events,
// refused first for a rate typed ten times over, and the renewal found in the
// ledger, the terms table and the toast.
import { describe, expect, it } from "vitest";
import type { DemoFamily } from "../web/demo/demoFamily";
import { useAppWindow } from "./support/appWindow";
import { seedDemoFamilyInWindow } from "./support/windowDemoFamily";
import { waitForToast } from "./support/windowToasts";

let family: DemoFamily;
const appWindow = useAppWindow({ start: async (window) => (family = await seedDemoFamilyInWindow(window)) });
const dialog = '[role="dialog"]';
const backspace = "\uE003";

type StoredFd = { principal: number; rate: number; start: string; maturity: string; history: { rate: number; renewed_on: string }[] };
const storedFd = async (id: number) =>
  JSON.parse((await appWindow().invoke<{ data: string }[]>("db_query", { sql: "SELECT data FROM assets WHERE id = ?", params: [id] }))[0].data) as StoredFd;


describe("a deposit in the desktop window", () => {
  it("renews the demo FD at a rate typed with the keyboard", async () => {
    const { go, waitForText, press, field, session } = appWindow();
    const id = family.assets.ashaFd.id;
    const before = await storedFd(id);
    await go(`/fixed/${id}`);
    await waitForText("20 Nov 2024 → 20 Nov 2027");
    await press("Renew");
    await waitForText("Renew HDFC Bank FD");

    const rate = await field("New interest rate (% a year)");
    await session.type(rate, `${backspace.repeat(String(before.rate).length)}71`);
    await press("Renew", { within: dialog });
    await waitForText("71% looks high. Did you mean 7.10%?");
    expect((await storedFd(id)).history).toHaveLength(1);

    await session.type(rate, `${backspace.repeat(2)}7.4`);
    await press("Renew", { within: dialog });
    await waitForToast(session, "Renewed");
    await waitForText("20 Nov 2027 → 20 Nov 2030");
    await waitForText("7.40%");
    const renewed = await storedFd(id);
    expect(renewed).toMatchObject({ rate: 7.4, start: before.maturity, maturity: "2030-11-20" });
    expect(renewed.history.at(-1)).toMatchObject({ rate: before.rate, renewed_on: before.maturity });
  });
});
