// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { type RecordedCall, type RecordingBridge, emptyLedger, installRecordingBridge } from "../data/testing/recordingBridge";
import { LEDGER_BUSY } from "../data/errorMessage";
import { ToastProvider } from "../ui";
import { VaultScreen } from "./VaultScreen";

let bridge: RecordingBridge;
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

const KEY = "ABCD-EFGH-JKMN-PQRS-TVWX-YZ23-4567-89AB";

const PUT_BACK =
  "That backup could not be read, so the ledger it replaced has been put back. Unlock it with its own password.";
const SET_ASIDE =
  "That backup could not be read, so it has been set aside. Start a new ledger or restore another backup.";

function open(exists: boolean, respond: (call: RecordedCall) => unknown = () => null) {
  // As the native side: a restore names the folder of the ledger it replaced, or null when there was none.
  let ledgerHere = exists;
  bridge = installRecordingBridge((call) => {
    const answer = respond(call);
    if (answer !== undefined && answer !== null) return answer;
    if (call.command === "vault_create") return KEY;
    if (call.command === "vault_start_over") {
      ledgerHere = false;
      return "/data/backups/locked-ledger-20260310T090000Z";
    }
    if (call.command === "restore_local") {
      const replaced = ledgerHere ? "/data/backups/pre-restore-20260310-090000" : null;
      ledgerHere = true;
      return replaced;
    }
    return emptyLedger(call);
  });
  const onUnlocked = vi.fn();
  render(
    <ToastProvider>
      <VaultScreen exists={exists} onUnlocked={onUnlocked} />
    </ToastProvider>,
  );
  return onUnlocked;
}

const type = (label: string, text: string) => fireEvent.change(screen.getByLabelText(label), { target: { value: text } });
const press = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const commands = () => bridge.calls.map((call) => call.command);

describe("first run", () => {
  it.each([
    ["abc", "abc", "Use at least 8 characters"],
    ["seven77", "seven77", "Use at least 8 characters"],
    ["eight888", "eight880", "The two passwords don't match"],
  ])("refuses %j / %j without calling the native side", async (password, repeat, error) => {
    open(false);
    type("Master password", password);
    type("Repeat password", repeat);
    press("Create encrypted ledger");
    expect(await screen.findByText(error)).toBeTruthy();
    expect(commands()).toEqual([]);
  });

  it("creates, shows the key once, and writes the family in one batch", async () => {
    const onUnlocked = open(false);
    type("Master password", "correct horse");
    type("Repeat password", "correct horse");
    press("Create encrypted ledger");
    expect((await screen.findByLabelText("Recovery key")).textContent).toBe(KEY);
    expect(bridge.calls[0]).toEqual({ command: "vault_create", args: { password: "correct horse" } });
    const next = screen.getByRole("button", { name: "Continue" }) as HTMLButtonElement;
    expect(next.disabled).toBe(true);
    fireEvent.click(screen.getByLabelText("I've saved my recovery key somewhere safe"));
    fireEvent.click(next);
    expect(document.body.textContent).not.toContain(KEY);
    expect(screen.getByText("Step 3 of 3")).toBeTruthy();

    press("Open my ledger");
    expect(await screen.findByText("Start with your own name")).toBeTruthy();
    type("Your name", "Asha Rao");
    expect((screen.getByLabelText("Family name") as HTMLInputElement).placeholder).toBe("Rao Family");
    press("Add another person");
    expect((screen.getByLabelText("Person 2 relation") as HTMLSelectElement).value).toBe("Spouse");
    press("Add another person");
    expect((screen.getByLabelText("Person 3 relation") as HTMLSelectElement).value).toBe("Son");
    expect(screen.getByText("1 added")).toBeTruthy();
    press("Open my ledger");
    await vi.waitFor(() => expect(onUnlocked).toHaveBeenCalledTimes(1));
    const writes = bridge.calls.filter((call) => call.command.startsWith("db_"));
    expect(writes.map((call) => call.command)).toEqual(["db_batch"]);
    const statements = writes[0].args.statements as { params: unknown[] }[];
    expect(statements.map((statement) => statement.params)).toEqual([
      ["family_name", "Rao Family"],
      ["Asha Rao", "Self", "#102A23", 0],
      ["autolock_minutes", "10"],
    ]);
  });

  it("writes nothing twice when the batch fails: the second press sends the same one batch", async () => {
    let failures = 1;
    open(false, (call) => {
      if (call.command === "db_batch" && failures-- > 0) throw "database is locked";
      return null;
    });
    type("Master password", "correct horse");
    type("Repeat password", "correct horse");
    press("Create encrypted ledger");
    fireEvent.click(await screen.findByLabelText("I've saved my recovery key somewhere safe"));
    press("Continue");
    type("Your name", "Asha Rao");
    press("Open my ledger");
    expect(await screen.findByText(LEDGER_BUSY)).toBeTruthy();
    press("Open my ledger");
    await vi.waitFor(() => expect(commands().filter((command) => command === "db_batch")).toHaveLength(2));
    expect(commands()).not.toContain("db_execute");
  });

  it("creates one ledger when Enter submits twice before the first create answers", async () => {
    open(false);
    type("Master password", "correct horse");
    type("Repeat password", "correct horse");
    const form = screen.getByLabelText("Repeat password").closest("form")!;
    fireEvent.submit(form);
    fireEvent.submit(form);
    expect((await screen.findByLabelText("Recovery key")).textContent).toBe(KEY);
    expect(commands().filter((command) => command === "vault_create")).toHaveLength(1);
  });

  it("restores from a file on a fresh device without a set-aside note", async () => {
    open(false);
    bridge.dialogAnswers.push("/home/asha/corvane-backup.zip");
    press("Restore from a backup file");
    expect(await screen.findByRole("heading", { name: "Welcome back" })).toBeTruthy();
    expect(bridge.calls).toEqual([{ command: "restore_local", args: { src: "/home/asha/corvane-backup.zip" } }]);
    expect(screen.queryByText(/The ledger it replaced is kept/)).toBeNull();
  });
});

describe("a ledger on this device", () => {
  it("unlocks, clearing the typed password; a wrong one shows the native sentence and keeps it", async () => {
    const onUnlocked = open(true, (call) => {
      if (call.command === "vault_unlock" && call.args.password !== "right password") throw "Wrong password";
      return null;
    });
    type("Master password", "wrong");
    press("Unlock");
    expect(await screen.findByText("Wrong password")).toBeTruthy();
    expect((screen.getByLabelText("Master password") as HTMLInputElement).value).toBe("wrong");
    type("Master password", "right password");
    press("Unlock");
    await vi.waitFor(() => expect(onUnlocked).toHaveBeenCalledTimes(1));
    expect((screen.getByLabelText("Master password") as HTMLInputElement).value).toBe("");
  });

  it("recovers only with matching passwords and sends the key as typed", async () => {
    const onUnlocked = open(true);
    press("Forgot it? Use your recovery key");
    type("Recovery key", "abcd efgh");
    type("New password", "new password");
    type("Repeat new password", "new passw0rd");
    press("Reset and unlock");
    expect(await screen.findByText("The two passwords don't match")).toBeTruthy();
    type("Repeat new password", "new password");
    press("Reset and unlock");
    await vi.waitFor(() => expect(onUnlocked).toHaveBeenCalledTimes(1));
    expect(bridge.calls).toEqual([
      { command: "vault_recover", args: { recoveryKey: "abcd efgh", newPassword: "new password" } },
    ]);
    expect(await screen.findByText("Password reset. Your ledger is unlocked.")).toBeTruthy();
  });

  it("starts over on the words in any case, then shows where the old ledger went", async () => {
    open(true);
    press("No password or key? Start a new ledger");
    const setAside = screen.getByRole("button", { name: "Set it aside and start new" }) as HTMLButtonElement;
    type("Type START OVER to confirm", "start ove");
    expect(setAside.disabled).toBe(true);
    type("Type START OVER to confirm", "  start over ");
    expect(setAside.disabled).toBe(false);
    fireEvent.click(setAside);
    expect(await screen.findByRole("heading", { name: "Set up your family ledger" })).toBeTruthy();
    expect(screen.getByText("/data/backups/locked-ledger-20260310T090000Z")).toBeTruthy();
    expect(commands()).toEqual(["vault_start_over"]);
  });

  it("restores from a file over the ledger and tells where the replaced one is; a cancel is quiet", async () => {
    open(true);
    press("From a backup file");
    press("Choose backup file");
    const choose = screen.getByRole("button", { name: "Choose backup file" }) as HTMLButtonElement;
    await vi.waitFor(() => expect(choose.disabled).toBe(false));
    expect(commands()).toEqual([]);
    bridge.dialogAnswers.push("/home/asha/corvane-backup.zip");
    press("Choose backup file");
    expect(await screen.findByText("/data/backups/pre-restore-20260310-090000")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Welcome back" })).toBeTruthy();
  });

  it("after a start over, a restore replaced nothing, and the unlock step says nothing was", async () => {
    open(true);
    press("No password or key? Start a new ledger");
    type("Type START OVER to confirm", "START OVER");
    press("Set it aside and start new");
    await screen.findByRole("heading", { name: "Set up your family ledger" });
    bridge.dialogAnswers.push("/home/asha/corvane-backup.zip");
    press("Restore from a backup file");
    expect(await screen.findByRole("heading", { name: "Welcome back" })).toBeTruthy();
    expect(await screen.findByText("Backup restored. Unlock it with the password it was made with.")).toBeTruthy();
    expect(screen.queryByText(/replaced/)).toBeNull();
    expect(screen.queryByText(/locked-ledger/)).toBeNull();
  });

  it.each([
    ["put back: the ledger here is unlocked as before", PUT_BACK, "Welcome back"],
    ["set aside with nothing to put back: a new ledger is the way on", SET_ASIDE, "Set up your family ledger"],
  ])("a restored ledger that does not open at its first unlock is %s", async (_, sentence, heading) => {
    open(true, (call) => {
      if (call.command === "vault_unlock") throw sentence;
      return null;
    });
    press("From a backup file");
    bridge.dialogAnswers.push("/home/asha/corvane-backup.zip");
    press("Choose backup file");
    expect(await screen.findByText("/data/backups/pre-restore-20260310-090000")).toBeTruthy();
    type("Master password", "backup password");
    press("Unlock");
    expect(await screen.findByText(sentence)).toBeTruthy();
    expect(screen.getByRole("heading", { name: heading })).toBeTruthy();
    expect(screen.queryByText("/data/backups/pre-restore-20260310-090000")).toBeNull();
  });
});

describe("for the keyboard and screen readers", () => {
  it.each([
    ["a wrong password", true, [["Master password", "wrong"]], "Unlock", "Wrong password", "Master password"],
    ["a short new password", false, [["Master password", "abc"], ["Repeat password", "abc"]], "Create encrypted ledger", "Use at least 8 characters", "Repeat password"],
  ])("says %s as an alert and puts focus on the field to mend", async (_, exists, typed, button, sentence, field) => {
    open(exists, (call) => {
      if (call.command === "vault_unlock") throw "Wrong password";
      return null;
    });
    for (const [label, text] of typed) type(label, text);
    screen.getByRole("button", { name: button }).focus();
    press(button);
    expect((await screen.findByRole("alert")).textContent).toBe(sentence);
    expect(document.activeElement).toBe(screen.getByLabelText(field));
  });

  it("opens a step without a field of its own on its heading", async () => {
    open(false);
    type("Master password", "correct horse");
    type("Repeat password", "correct horse");
    press("Create encrypted ledger");
    const heading = await screen.findByRole("heading", { name: "Save your recovery key" });
    expect(document.activeElement).toBe(heading);
  });
});
