// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Field, Input, ToastProvider } from "../../ui";
import { LoanEntryDialog } from "./LoanEntryDialog";

afterEach(cleanup);

function Amount() {
  const [text, setText] = useState("500");
  return (
    <Field label="Amount">
      <Input required="Enter the amount" check={(typed) => (Number(typed) > 0 ? null : "Enter the amount")} value={text} onChange={(event) => setText(event.target.value)} />
    </Field>
  );
}

function mount({ onSave = vi.fn(), onDelete, deleteRefusal }: { onSave?: () => unknown; onDelete?: () => void; deleteRefusal?: string }) {
  render(
    <ToastProvider>
      <LoanEntryDialog title="Edit charge" saveLabel="Save changes" deleteQuestion="Delete this charge?" onDelete={onDelete} deleteRefusal={deleteRefusal} onSave={onSave} onClose={() => {}}>
        <Amount />
      </LoanEntryDialog>
    </ToastProvider>,
  );
  return { onSave, entry: screen.getByRole("dialog", { name: "Edit charge" }) };
}

describe("LoanEntryDialog", () => {
  it("saves from the button and on Enter, offers no Delete for a new entry, and shows what the save threw", async () => {
    const onSave = vi.fn().mockRejectedValueOnce(new Error("disk full")).mockResolvedValue(undefined);
    const { entry } = mount({ onSave });
    await act(async () => fireEvent.click(within(entry).getByRole("button", { name: "Save changes" })));
    within(entry).getByText("disk full");
    await act(async () => fireEvent.submit(within(entry).getByLabelText("Amount")));
    expect(onSave).toHaveBeenCalledTimes(2);
    expect(within(entry).queryByRole("button", { name: "Delete" })).toBeNull();
  });

  it("saves nothing while a field refuses, and says why", async () => {
    const { onSave, entry } = mount({});
    fireEvent.change(within(entry).getByLabelText("Amount"), { target: { value: "-5" } });
    await act(async () => fireEvent.click(within(entry).getByRole("button", { name: "Save changes" })));
    within(entry).getByText("Enter the amount");
    expect(onSave).not.toHaveBeenCalled();
  });

  it("deletes only once the question is agreed to", async () => {
    const onDelete = vi.fn();
    const { entry } = mount({ onDelete });
    const ask = async (answer: "Cancel" | "Delete") => {
      await act(async () => fireEvent.click(within(entry).getByRole("button", { name: "Delete" })));
      const question = screen.getByRole("dialog", { name: "Delete this charge?" });
      await act(async () => fireEvent.click(within(question).getByRole("button", { name: answer })));
    };
    await ask("Cancel");
    expect(onDelete).not.toHaveBeenCalled();
    await ask("Delete");
    expect(onDelete).toHaveBeenCalledTimes(1);
  });

  it("asks nothing and keeps the entry when it may not be deleted, saying why", async () => {
    const onDelete = vi.fn();
    const { entry } = mount({ onDelete, deleteRefusal: "A loan needs at least one payout" });
    await act(async () => fireEvent.click(within(entry).getByRole("button", { name: "Delete" })));
    within(entry).getByText("A loan needs at least one payout");
    expect(screen.queryByRole("dialog", { name: "Delete this charge?" })).toBeNull();
    expect(onDelete).not.toHaveBeenCalled();
  });
});
