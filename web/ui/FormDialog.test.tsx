// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setDateFormat } from "../format";
import { DateInput } from "./DateInput";
import { Field } from "./Field";
import { FormDialog } from "./FormDialog";
import { Input } from "./Input";
import { Loading } from "./Loading";
import { PageWithDialog } from "./PageWithDialog";
import { ToastProvider } from "./ToastProvider";
import { amountRule } from "./valueRules";

type Saved = { name: string; amount: string; on: string };

const amount = amountRule();

/** A dialog of three kinds of field; `save` is handed what the fields hold when the dialog saves. */
function EntryDialog({ save, start = "2026-03-01", onDelete }: { save: (saved: Saved) => unknown; start?: string; onDelete?: () => unknown }) {
  const [name, setName] = useState("");
  const [sum, setSum] = useState("");
  const [on, setOn] = useState(start);
  return (
    <FormDialog
      title="Add entry"
      submitLabel="Save"
      onClose={() => {}}
      onSubmit={() => save({ name, amount: sum, on })}
      onDelete={onDelete}
      deleteQuestion={onDelete && { title: "Delete this entry?" }}
    >
      <Field label="Name">
        <Input required="Enter a name" value={name} onChange={(event) => setName(event.target.value)} />
      </Field>
      <Field label="Amount" hint="What reached the bank">
        <Input check={amount.check} value={sum} onChange={(event) => setSum(event.target.value)} />
      </Field>
      <Field label="On">
        <DateInput required="Enter the date" max="2026-12-15" value={on} onChange={setOn} />
      </Field>
    </FormDialog>
  );
}

const control = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const saveButton = () => screen.getByRole("button", { name: "Save" });
const form = () => control("Name").form!;

function type(label: string, text: string) {
  fireEvent.focus(control(label));
  fireEvent.change(control(label), { target: { value: text } });
}
function typeDate(text: string) {
  type("On", text);
  fireEvent.blur(control("On"));
}
function fillValid() {
  type("Name", "Rent");
  type("Amount", "25,000");
}

/** A save that stays running until `finish` is called. */
function slowSave() {
  let finish: () => void = () => {};
  const save = vi.fn(() => new Promise<void>((done) => (finish = done)));
  return { save, finish: () => act(async () => finish()) };
}

function renderDialog(props: Partial<Parameters<typeof EntryDialog>[0]> = {}) {
  const save = props.save ?? vi.fn();
  render(
    <ToastProvider>
      <EntryDialog {...props} save={save} />
    </ToastProvider>,
  );
  return save;
}

beforeEach(() => setDateFormat("dd/mm/yyyy"));
afterEach(cleanup);

describe("FormDialog refuses to save while a field refuses", () => {
  it.each<[string, () => void, string[], string]>([
    ["a date that does not exist", () => (fillValid(), typeDate("32/13/2026")), ["Use DD/MM/YYYY"], "On"],
    ["a date after the last one allowed", () => (fillValid(), typeDate("01/01/2030")), ["On or before 15/12/2026"], "On"],
    ["a date that is not one at all", () => (fillValid(), typeDate("ab/cd/efgh")), ["Use DD/MM/YYYY"], "On"],
    ["an emptied required date", () => (fillValid(), typeDate("")), ["Enter the date"], "On"],
    ["an empty required text", () => type("Amount", "25,000"), ["Enter a name"], "Name"],
    ["an amount that is not a number", () => (type("Name", "Rent"), type("Amount", "abc")), ["Enter an amount, like 25,000 or 1.5L"], "Amount"],
    ["a negative amount", () => (type("Name", "Rent"), type("Amount", "-5")), ["Enter an amount above ₹0"], "Amount"],
    [
      "several fields at once, focus on the first",
      () => (type("Amount", "0"), typeDate("31/02/2026")),
      ["Enter a name", "Enter an amount above ₹0", "Use DD/MM/YYYY"],
      "Name",
    ],
  ])("%s: nothing is saved, each sentence shows, focus goes to the first", (_case, act_, sentences, focused) => {
    const save = renderDialog();
    act_();
    fireEvent.click(saveButton());
    expect(save).not.toHaveBeenCalled();
    for (const sentence of sentences) expect(screen.getByText(sentence)).toBeTruthy();
    expect(document.activeElement).toBe(control(focused));
    // The refused date is kept as typed, never swapped for the one before it.
    if (focused === "On" && control("On").value !== "") expect(control("On").value).not.toBe("01/03/2026");
  });

  it("shows a refused date in place of its field's hint, and the amount's refusal in place of its hint", () => {
    renderDialog();
    type("Name", "Rent");
    type("Amount", "abc");
    expect(screen.getByText("What reached the bank")).toBeTruthy();
    fireEvent.click(saveButton());
    expect(screen.queryByText("What reached the bank")).toBeNull();
    expect(control("Amount").getAttribute("aria-invalid")).toBe("true");
  });

  it("saves what the fields hold once they are mended", () => {
    const save = renderDialog();
    fillValid();
    typeDate("01/01/2030");
    fireEvent.click(saveButton());
    typeDate("15/12/2026");
    fireEvent.click(saveButton());
    expect(save).toHaveBeenCalledExactlyOnceWith({ name: "Rent", amount: "25,000", on: "2026-12-15" });
  });
});

describe("a field's sentence", () => {
  it.each<[string, () => void, string, () => void]>([
    ["a date's, as its text changes", () => typeDate("32/13/2026"), "Use DD/MM/YYYY", () => type("On", "3")],
    ["a required text's, as it is typed", () => fireEvent.click(saveButton()), "Enter a name", () => type("Name", "R")],
    ["an amount's, as it is typed, even while still refused", () => (type("Amount", "abc"), fireEvent.click(saveButton())), "Enter an amount, like 25,000 or 1.5L", () => type("Amount", "ab")],
  ])("%s clears", (_case, refuse, sentence, change) => {
    renderDialog();
    refuse();
    expect(screen.getByText(sentence)).toBeTruthy();
    change();
    expect(screen.queryByText(sentence)).toBeNull();
  });
});

describe("a submit runs once", () => {
  it.each<[string, () => void]>([
    // Both land before React has rendered the busy button.
    ["Enter twice at once", () => act(() => (form().requestSubmit(), form().requestSubmit()))],
    ["a double click at once", () => act(() => (saveButton().click(), saveButton().click()))],
    ["a click, then another on the busy button", () => (fireEvent.click(saveButton()), fireEvent.click(saveButton()))],
    ["Enter twice in the date field", () => (fireEvent.keyDown(control("On"), { key: "Enter" }), fireEvent.keyDown(control("On"), { key: "Enter" }))],
  ])("%s saves once", async (_case, press) => {
    const { save, finish } = slowSave();
    renderDialog({ save });
    fillValid();
    press();
    expect(save).toHaveBeenCalledTimes(1);
    expect(saveButton().getAttribute("aria-busy")).toBe("true");
    await finish();
    expect(saveButton().getAttribute("aria-busy")).toBeNull();
    // Once settled, the dialog saves again.
    fireEvent.click(saveButton());
    expect(save).toHaveBeenCalledTimes(2);
  });

  it("saves a date typed and entered in one go, not the one before it", () => {
    const save = renderDialog();
    fillValid();
    type("On", "07/04/2026");
    fireEvent.keyDown(control("On"), { key: "Enter" });
    expect(save).toHaveBeenCalledExactlyOnceWith({ name: "Rent", amount: "25,000", on: "2026-04-07" });
  });
});

describe("a save that fails", () => {
  it("shows its text at the foot until an input changes, and the dialog stays", async () => {
    const save = vi.fn(() => Promise.reject(new Error("Ledger is locked")));
    renderDialog({ save });
    fillValid();
    await act(async () => fireEvent.click(saveButton()));
    expect(screen.getByRole("alert").textContent).toBe("Ledger is locked");
    type("Name", "Rent2");
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows its text in the Field that shows failures, and not at the foot", async () => {
    render(
      <ToastProvider>
        <FormDialog title="Edit" submitLabel="Save" onClose={() => {}} onSubmit={() => Promise.reject(new Error("Title taken"))}>
          <Field label="Title" hint="As printed" showsFailure>
            <Input value="Deed" onChange={() => {}} />
          </Field>
        </FormDialog>
      </ToastProvider>,
    );
    await act(async () => fireEvent.click(saveButton()));
    expect(screen.getByText("Title taken")).toBeTruthy();
    expect(screen.queryByText("As printed")).toBeNull();
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("Delete", () => {
  it("asks first and deletes once, however often it is pressed", async () => {
    const remove = vi.fn();
    renderDialog({ onDelete: remove });
    const deleteButton = screen.getByRole("button", { name: "Delete" });
    act(() => (deleteButton.click(), deleteButton.click()));
    const question = screen.getByRole("dialog", { name: "Delete this entry?" });
    await act(async () => fireEvent.click(within(question).getByRole("button", { name: "Delete" })));
    expect(remove).toHaveBeenCalledTimes(1);
  });
});

describe("PageWithDialog", () => {
  function Page({ loaded }: { loaded: boolean }) {
    const dialog = <EntryDialog save={() => {}} />;
    if (!loaded)
      return (
        <PageWithDialog dialog={dialog}>
          <h1>Cash flow</h1>
          <Loading />
        </PageWithDialog>
      );
    return (
      <PageWithDialog dialog={dialog}>
        <div>
          <h1>Cash flow</h1>
          <p>The months</p>
        </div>
      </PageWithDialog>
    );
  }

  it("keeps what was typed in the dialog when the page swaps its loading tree for the loaded one", () => {
    const { rerender } = render(
      <ToastProvider>
        <Page loaded={false} />
      </ToastProvider>,
    );
    type("Name", "Consulting");
    typeDate("32/13/2026");
    rerender(
      <ToastProvider>
        <Page loaded />
      </ToastProvider>,
    );
    expect(screen.getByText("The months")).toBeTruthy();
    expect(control("Name").value).toBe("Consulting");
    expect(control("On").value).toBe("32/13/2026");
    expect(screen.getByText("Use DD/MM/YYYY")).toBeTruthy();
  });
});
