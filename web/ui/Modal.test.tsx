// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { DateInput } from "./DateInput";
import { Input } from "./Input";
import { Modal } from "./Modal";

afterEach(cleanup);

function EditWithQuestion({ onEditClose }: { onEditClose: () => void }) {
  const [asking, setAsking] = useState(true);
  return (
    <>
      <Modal open onClose={onEditClose} title="Edit member">
        <Input aria-label="Name" defaultValue="Asha" />
      </Modal>
      <Modal open={asking} onClose={() => setAsking(false)} title="Discard changes?" width={440}>
        Sure?
      </Modal>
    </>
  );
}

describe("Modal", () => {
  it("renders nothing while closed", () => {
    render(
      <Modal open={false} onClose={() => {}} title="Hidden">
        body
      </Modal>,
    );
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("is a modal dialog named by its title, with a footer and a close button", () => {
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose} title="Add income" footer={<button type="button">Save</button>}>
        body
      </Modal>,
    );
    const dialog = screen.getByRole("dialog", { name: "Add income" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(screen.getByRole("button", { name: "Save" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("closes on Escape anywhere and on a press that starts on the backdrop, not inside", () => {
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose} title="Add income">
        <p>body</p>
      </Modal>,
    );
    fireEvent.mouseDown(screen.getByText("body"));
    fireEvent.mouseUp(screen.getByRole("dialog").parentElement!);
    fireEvent.click(screen.getByRole("dialog").parentElement!);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(screen.getByRole("dialog").parentElement!);
    expect(onClose).toHaveBeenCalledOnce();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("lets only the topmost of two open dialogs answer Escape", () => {
    const onEditClose = vi.fn();
    render(<EditWithQuestion onEditClose={onEditClose} />);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Asha Rao" } });
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Discard changes?" })).toBeNull();
    expect(screen.getByRole("dialog", { name: "Edit member" })).toBeTruthy();
    expect(onEditClose).not.toHaveBeenCalled();
    expect((screen.getByLabelText("Name") as HTMLInputElement).value).toBe("Asha Rao");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(onEditClose).toHaveBeenCalledOnce();
  });

  it("lets an open calendar inside it take Escape first", () => {
    const onClose = vi.fn();
    render(
      <Modal open onClose={onClose} title="Add deposit">
        <DateInput aria-label="Start" value="2024-01-05" onChange={() => {}} />
      </Modal>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Open calendar" }));
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Choose a date" })).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(onClose).toHaveBeenCalledOnce();
  });

  function Opener({ autoFocusField = false, openerGoes = false }: { autoFocusField?: boolean; openerGoes?: boolean }) {
    const [open, setOpen] = useState(false);
    return (
      <>
        <main>
          <h1>Family members</h1>
          {!(open && openerGoes) && (
            <button type="button" onClick={() => setOpen(true)}>
              Add member
            </button>
          )}
        </main>
        <Modal open={open} onClose={() => setOpen(false)} title="Add family member" footer={<button type="button">Save</button>}>
          <Input aria-label="Name" autoFocus={autoFocusField} />
          <button type="button" disabled>
            Not now
          </button>
        </Modal>
      </>
    );
  }

  const openFromButton = () => {
    const opener = screen.getByRole("button", { name: "Add member" });
    opener.focus();
    fireEvent.click(opener);
    return opener;
  };

  it.each([
    ["the dialog itself takes focus", false],
    ["a field inside takes focus as it opens", true],
  ])("gives focus back to the control that opened it when %s", (_, autoFocusField) => {
    render(<Opener autoFocusField={autoFocusField} />);
    const opener = openFromButton();
    const dialog = screen.getByRole("dialog");
    expect(dialog.contains(document.activeElement)).toBe(true);
    if (autoFocusField) expect(document.activeElement).toBe(screen.getByLabelText("Name"));
    fireEvent.keyDown(window, { key: "Escape" });
    expect(document.activeElement).toBe(opener);
  });

  it("gives focus to the page's heading when the control that opened it is gone", () => {
    render(<Opener openerGoes />);
    openFromButton();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(document.activeElement).toBe(screen.getByRole("heading", { name: "Family members" }));
  });

  function PickerFlow({ formField }: { formField: boolean }) {
    const [step, setStep] = useState<"closed" | "picker" | "form">("closed");
    const close = () => setStep("closed");
    return (
      <>
        <main>
          <h1>Fixed income</h1>
          <button type="button" onClick={() => setStep("picker")}>
            Add holding
          </button>
        </main>
        {step === "picker" && (
          <Modal open onClose={close} title="What would you like to add?">
            <button type="button" onClick={() => setStep("form")}>
              Fixed deposit
            </button>
          </Modal>
        )}
        {step === "form" && (
          <Modal open onClose={close} title="Add fixed deposit">
            {formField ? <Input aria-label="Name" autoFocus /> : <p>Nothing to type</p>}
          </Modal>
        )}
      </>
    );
  }

  it.each([
    ["its first field", true],
    ["the dialog itself", false],
  ])("opens the dialog after a picker on %s, and gives focus back to what opened the flow when it closes", (_, formField) => {
    render(<PickerFlow formField={formField} />);
    const opener = screen.getByRole("button", { name: "Add holding" });
    opener.focus();
    fireEvent.click(opener);
    const pick = screen.getByRole("button", { name: "Fixed deposit" });
    pick.focus();
    fireEvent.click(pick);
    const form = screen.getByRole("dialog", { name: "Add fixed deposit" });
    expect(document.activeElement).toBe(formField ? screen.getByLabelText("Name") : form);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("keeps Tab and Shift+Tab going round inside it, past disabled buttons", () => {
    render(<Opener autoFocusField />);
    openFromButton();
    const [name, close, save] = [screen.getByLabelText("Name"), screen.getByRole("button", { name: "Close" }), screen.getByRole("button", { name: "Save" })];
    save.focus();
    fireEvent.keyDown(save, { key: "Tab" });
    expect(document.activeElement).toBe(close);
    fireEvent.keyDown(close, { key: "Tab", shiftKey: true });
    expect(document.activeElement).toBe(save);
    name.focus();
    // A Tab between two stops inside is the browser's own.
    const inside = fireEvent.keyDown(name, { key: "Tab" });
    expect(inside).toBe(true);
  });

  it("makes the page behind it inert while open, and the dialog below a second one", () => {
    render(<EditWithQuestion onEditClose={() => {}} />);
    const [edit, question] = screen.getAllByRole("dialog", { hidden: true }).map((dialog) => dialog.parentElement!);
    const page = document.body.firstElementChild!;
    expect([page.hasAttribute("inert"), edit.hasAttribute("inert"), question.hasAttribute("inert")]).toEqual([true, true, false]);
    fireEvent.keyDown(window, { key: "Escape" });
    expect([page.hasAttribute("inert"), edit.hasAttribute("inert")]).toEqual([true, false]);
    cleanup();
    expect(document.querySelectorAll("[inert]")).toHaveLength(0);
  });
});
