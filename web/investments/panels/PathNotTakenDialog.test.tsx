// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import type { PortfolioTracks, Track } from "../../finance";
import { formatMoney } from "../../format";
import { emptyLedger, installRecordingBridge, type RecordingBridge } from "../../data/testing/recordingBridge";
import { PathNotTakenDialog } from "./PathNotTakenDialog";
import { simulatePath } from "./whatIfPath";

const today = "2024-12-31";
// The index doubles over the year.
const niftyMonths = Array.from({ length: 13 }, (_, i) => ({ date: `${i === 12 ? 2025 : 2024}-${String((i % 12) + 1).padStart(2, "0")}-01`, nav: 100 * (1 + i / 12) }));

let bridge: RecordingBridge | undefined;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(`${today}T12:00:00+05:30`));
  bridge = installRecordingBridge((call) => (call.command === "market_history" && call.args.symbol === "^NSEI" ? niftyMonths : emptyLedger(call)));
});
afterEach(() => {
  cleanup();
  bridge?.uninstall();
  vi.useRealTimers();
});

const oneDeposit = [{ date: "2024-01-01", amount: 10_000 }];
const depositTrack = (money: Track["money"]): Track => ({
  key: "a7",
  label: "Asha's FD",
  bucket: "fixed",
  memberId: 1,
  estimated: true,
  liability: false,
  value: (date) => (date < "2024-07-01" ? 10_000 : 10_400),
  money,
});

function open(starts: { date: string; label: string }[] = [], money = oneDeposit) {
  const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, retry: false } } });
  client.setQueryData(["portfolio", "tracks", null], { tracks: [depositTrack(money)], historyAt: null, historyFailed: [], hasHistory: false, members: [], excluded: [] } satisfies PortfolioTracks);
  render(
    <QueryClientProvider client={client}>
      <PathNotTakenDialog trackKey="a7" title="Asha's FD" sub="A deposit of ₹10,000" starts={starts} fdRate={0.07} onClose={() => {}} />
    </QueryClientProvider>,
  );
  return screen.getByRole("dialog", { name: "Path not taken · Asha's FD" });
}

const card = (dialog: HTMLElement, title: string) => within(dialog).getByText(title, { selector: "div" }).parentElement!;

test("the deposit's money goes into the index and a 7 % quarterly deposit, each card with its value and return", async () => {
  const dialog = open();
  within(dialog).getByText(/Each gets exactly the same money on the same dates \(₹10,000 in\), so the only difference is the instrument\./);
  fireEvent.click(within(card(dialog, "Path B")).getByRole("button", { name: "Nifty 50 index" }));
  const nifty = simulatePath(oneDeposit, { kind: "symbol", symbol: "^NSEI", label: "" }, niftyMonths.map((point) => ({ date: point.date, value: point.nav })), today);
  await within(card(dialog, "Path B")).findByText(formatMoney(nifty.value, true));
  fireEvent.click(within(card(dialog, "Path C")).getByRole("button", { name: "Fixed rate" }));
  // 365 days at 7 % compounded quarterly: 10,000 × 1.0175^4.
  await within(card(dialog, "Path C")).findByText("₹10,719");
  within(card(dialog, "Path C")).getByText("7.19% a year", { exact: false });
  within(card(dialog, "Path C")).getByText(/· ₹319 more$/);
  within(card(dialog, "Actual")).getByText("₹10,400");
  const rows = within(dialog).getAllByRole("row").map((row) => row.textContent);
  expect(rows).toHaveLength(4);
  expect(rows[3]).toContain("₹10,719");

  fireEvent.click(within(dialog).getByRole("button", { name: "Remove Fixed deposit" }));
  within(card(dialog, "Path C")).getByRole("button", { name: "Fixed rate" });
});

test("without a liquid fund in the AMFI list the liquid path is a 6.5 % yearly rate", async () => {
  const dialog = open();
  fireEvent.click(within(card(dialog, "Path B")).getByRole("button", { name: "Liquid fund" }));
  await within(card(dialog, "Path B")).findByText("Liquid fund (6.5%) 6.50%");
  within(card(dialog, "Path B")).getByText("6.50% a year");
});

test("starting at a maturity replays the value then and the money after it", async () => {
  const dialog = open([{ date: "2024-07-01", label: "Matured 1 Jul 2024" }]);
  fireEvent.click(within(dialog).getByRole("button", { name: "A maturity" }));
  within(dialog).getByText("· from 1 Jul 2024", { exact: false });
  within(dialog).getByText(/\(₹10,400 in\)/);
  expect((within(dialog).getByLabelText("Maturity") as HTMLSelectElement).value).toBe("2024-07-01");
});

test("the note names a path's late start and a withdrawal it could not pay in full", async () => {
  const money = [
    { date: "2023-12-01", amount: 10_000 },
    { date: "2024-06-01", amount: -30_000 },
  ];
  const dialog = open([], money);
  within(dialog).getByText(/\(₹10,000 in, ₹30,000 out\)/);
  fireEvent.click(within(card(dialog, "Path B")).getByRole("button", { name: "Nifty 50 index" }));
  fireEvent.click(within(card(dialog, "Path C")).getByRole("button", { name: "Fixed rate" }));
  const fixed = simulatePath(money, { kind: "rate", rate: 0.07, compounding: "quarterly", label: "" }, [], today);
  await within(dialog).findByText(/Nifty 50 index's price history starts 1 Jan 2024; earlier money is bought at its first price\./);
  within(dialog).getByText(new RegExp(`Fixed deposit 7\\.00% ran short by ${formatMoney(fixed.shortfall)} when money was taken out\\.`));
});

test("a track without money says there is nothing to compare", () => {
  const dialog = open([], []);
  within(dialog).getByText("This holding has no dated money in or out to replay, so there's nothing to compare yet.");
});
