// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { assetCatalog } from "../finance";
import { AppContext, type AppContextValue } from "../app/AppContext";
import { queryKeys } from "../app";
import type { Member } from "../data";
import { emptyLedger, installRecordingBridge, type RecordingBridge } from "../data/testing/recordingBridge";
import { ToastProvider } from "../ui";
import { AssetFormDialog } from "./AssetFormDialog";

let bridge: RecordingBridge | undefined;
afterEach(() => {
  cleanup();
  bridge?.uninstall();
});

const members = [{ id: 5, name: "Asha Rao" } as Member, { id: 6, name: "Vikram Rao" } as Member];

function mount(type: string, selected: number | null, onSaved = vi.fn()) {
  const client = new QueryClient();
  client.setQueryData(queryKeys.members, members);
  client.setQueryData(["properties"], []);
  const context = { memberId: selected, setMemberId: () => {}, theme: "light", setTheme: () => {}, lock: async () => {} } as AppContextValue;
  render(
    <QueryClientProvider client={client}>
      <AppContext.Provider value={context}>
        <ToastProvider>
          <AssetFormDialog type={assetCatalog[type]} onClose={() => {}} onSaved={onSaved} />
        </ToastProvider>
      </AppContext.Provider>
    </QueryClientProvider>,
  );
  return onSaved;
}

const holder = () => (screen.getByLabelText("Belongs to") as HTMLSelectElement).value;
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });

describe("AssetFormDialog", () => {
  it.each([
    [6, "6"],
    [null, "5"],
  ])("a new asset from the view of member %s belongs to %s", async (selected, expected) => {
    mount("gold", selected);
    await waitFor(() => expect(holder()).toBe(expected));
  });

  it("keeps joint once it is chosen", async () => {
    mount("gold", null);
    fireEvent.change(screen.getByLabelText("Belongs to"), { target: { value: "" } });
    expect(holder()).toBe("");
  });

  it("refuses to save with field errors and writes nothing", async () => {
    bridge = installRecordingBridge();
    const onSaved = mount("term", null);
    fireEvent.click(screen.getByRole("button", { name: "Add term policy" }));
    await screen.findByText("Enter a name you'll recognise");
    expect(screen.getByText("Enter the sum assured")).toBeTruthy();
    expect(bridge.calls.filter((call) => call.command === "db_execute")).toEqual([]);
    expect(onSaved).not.toHaveBeenCalled();
  });

  it.each([
    ["Amount deposited (₹)", "-50,000", "Enter an amount above ₹0"],
    ["Interest rate (% a year)", "0", "Enter a rate above 0%"],
    ["Interest rate (% a year)", "abc", "Enter a number"],
  ])("refuses %s of %j with its sentence, draws no preview and writes nothing", async (label, typed, sentence) => {
    bridge = installRecordingBridge();
    const onSaved = mount("fd", 5);
    type("Name", "Refused FD");
    type("Amount deposited (₹)", "50,000");
    type("Interest rate (% a year)", "7.1");
    for (const [field, date] of [["Opened on", "01/06/2026"], ["Matures on", "01/06/2027"]]) {
      fireEvent.change(screen.getByLabelText(field), { target: { value: date } });
      fireEvent.blur(screen.getByLabelText(field));
    }
    await screen.findByText(/^Value today ≈/);
    type(label, typed);
    expect(screen.queryByText(/^Value today ≈/)).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Add FD" }));
    await screen.findByText(sentence);
    expect(bridge.calls.filter((call) => call.command === "db_execute")).toEqual([]);
    expect(onSaved).not.toHaveBeenCalled();
  });

  it("writes a new property, then its purchase and its valuation, and shows a failure under the form", async () => {
    // The valuation is written as a batch: it fails after the asset and its purchase are in.
    bridge = installRecordingBridge((call) => {
      if (call.command === "db_batch") throw "disk full";
      return emptyLedger(call);
    });
    const onSaved = mount("real_estate", 5);
    type("Name", "Mysuru plot");
    type("Purchase price (₹)", "24 L");
    type("Current market value (₹)", "40 L");
    const bought = screen.getByLabelText("Bought on");
    fireEvent.change(bought, { target: { value: "10/04/2019" } });
    fireEvent.blur(bought);
    fireEvent.click(screen.getByRole("button", { name: "Add property" }));
    await screen.findByText("disk full");
    const writes = bridge.calls.filter((call) => call.command === "db_execute").map((call) => String(call.args.sql).split(" ").slice(0, 3).join(" "));
    expect(writes.slice(0, 2)).toEqual(["INSERT INTO assets(member_id,", "INSERT INTO property_entries(date,"]);
    const asset = bridge.calls.find((call) => String(call.args.sql).startsWith("INSERT INTO assets"))!;
    const data = JSON.parse((asset.args.params as string[])[5]);
    expect(data).toMatchObject({ purchase_price: 2_400_000, purchase_date: "2019-04-10", current_value: 4_000_000 });
    expect(data).not.toHaveProperty("stamp_duty");
    expect(onSaved).not.toHaveBeenCalled();
  });
});
