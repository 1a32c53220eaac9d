// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { loanTerms } from "../../finance";
import type { Asset } from "../../data";
import { ToastProvider } from "../../ui";
import { PayoutDialog } from "./PayoutDialog";

afterEach(cleanup);

const row = { id: 7, member_id: 1, type: "loan", name: "MBA loan", institution: null, currency: "INR", data: "{}", is_closed: 0 } as unknown as Asset;
const loan = { kind: "Education loan", principal: 10_00_000, rate: 10, disbursed_on: "2025-07-01", start: "2028-01-05", months: 60 };

function mount(data: Record<string, unknown>, index?: number) {
  const onSaved = vi.fn();
  render(
    <ToastProvider>
      <PayoutDialog row={row} data={data} terms={loanTerms(data)!} index={index} onClose={() => {}} onSaved={onSaved} />
    </ToastProvider>,
  );
  return { onSaved, dialog: screen.getByRole("dialog") };
}

describe("PayoutDialog", () => {
  it("keeps a loan's only payout without asking", async () => {
    const { dialog, onSaved } = mount(loan, 0);
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Delete" })));
    within(dialog).getByText("A loan needs at least one payout");
    expect(screen.queryByRole("dialog", { name: "Delete this payout?" })).toBeNull();
    expect(onSaved).not.toHaveBeenCalled();
  });

  it("offers what the sanction leaves and refuses more than it", async () => {
    const { dialog, onSaved } = mount({ ...loan, disbursals: [{ date: "2025-07-01", amount: 6_00_000 }] });
    within(dialog).getByText("₹4,00,000 of the sanction left");
    fireEvent.change(within(dialog).getByLabelText("Amount (₹)"), { target: { value: "4,00,001" } });
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Record payout" })));
    within(dialog).getByText("That's more than the ₹10,00,000 sanctioned (₹6,00,000 already recorded)");
    expect(onSaved).not.toHaveBeenCalled();
  });
});
