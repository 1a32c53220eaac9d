// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../ui";
import { LoanEntryDialog } from "./LoanEntryDialog";

afterEach(cleanup);

function mount(onDelete?: () => void, canDelete?: () => boolean) {
  const onSave = vi.fn();
  render(
    <ToastProvider>
      <LoanEntryDialog title="Edit charge" saveLabel="Save changes" saving={false} error="Enter the amount" deleteQuestion="Delete this charge?" onDelete={onDelete} canDelete={canDelete} onSave={onSave} onClose={() => {}}>
        <input aria-label="Amount" />
      </LoanEntryDialog>
    </ToastProvider>,
  );
  return { onSave, entry: screen.getByRole("dialog", { name: "Edit charge" }) };
}

describe("LoanEntryDialog", () => {
  it("saves from the button and on Enter, shows the error, and offers no Delete for a new entry", () => {
    const { onSave, entry } = mount();
    fireEvent.click(within(entry).getByRole("button", { name: "Save changes" }));
    fireEvent.submit(within(entry).getByLabelText("Amount"));
    expect(onSave).toHaveBeenCalledTimes(2);
    expect(within(entry).getByText("Enter the amount")).toBeTruthy();
    expect(within(entry).queryByRole("button", { name: "Delete" })).toBeNull();
  });

  it("deletes only once the question is agreed to", async () => {
    const onDelete = vi.fn();
    const { entry } = mount(onDelete);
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

  it("asks nothing and keeps the entry when it may not be deleted", async () => {
    const onDelete = vi.fn();
    const { entry } = mount(onDelete, () => false);
    await act(async () => fireEvent.click(within(entry).getByRole("button", { name: "Delete" })));
    expect(screen.queryByRole("dialog", { name: "Delete this charge?" })).toBeNull();
    expect(onDelete).not.toHaveBeenCalled();
  });
});
