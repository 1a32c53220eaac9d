// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Field } from "./Field";
import { InlineInput } from "./InlineInput";
import { amountRule } from "./valueRules";

const deduction = amountRule({ allowZero: true });
const field = () => screen.getByLabelText("Other") as HTMLInputElement;

function renderField(onCommit: (text: string) => unknown, stored = "1500") {
  render(<InlineInput aria-label="Other" value={stored} check={deduction.check} onCommit={onCommit} />);
}

function edit(text: string, leave: "blur" | "Enter" = "blur") {
  act(() => field().focus());
  fireEvent.change(field(), { target: { value: text } });
  if (leave === "blur") act(() => field().blur());
  else fireEvent.keyDown(field(), { key: "Enter" });
}

afterEach(cleanup);

describe("InlineInput", () => {
  it.each<[string, string, "blur" | "Enter"]>([
    ["left", "1.5L", "blur"],
    ["entered", "0", "Enter"],
    ["emptied", "", "blur"],
  ])("saves a changed text it takes when %s", (_case, text, leave) => {
    const onCommit = vi.fn();
    renderField(onCommit);
    edit(text, leave);
    expect(onCommit).toHaveBeenCalledExactlyOnceWith(text);
  });

  it("saves nothing when the text is what is stored", () => {
    const onCommit = vi.fn();
    renderField(onCommit);
    edit("1500");
    expect(onCommit).not.toHaveBeenCalled();
  });

  it.each([
    ["-50000", "Enter ₹0 or more"],
    ["abc", "Enter an amount, like 25,000 or 1.5L"],
    ["1,00,00,00,00,001", "Enter at most ₹10,000 crore"],
  ])("refuses %s: says why, puts the stored text back, saves nothing; the sentence goes as the input changes", (text, sentence) => {
    const onCommit = vi.fn();
    renderField(onCommit);
    edit(text);
    expect(onCommit).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe(sentence);
    expect(field().value).toBe("1500");
    expect(field().getAttribute("aria-invalid")).toBe("true");
    fireEvent.change(field(), { target: { value: "2" } });
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("refuses an emptied required field with its sentence, shown in its Field", () => {
    const onCommit = vi.fn();
    render(
      <Field label="Other" hint="From your statements">
        <InlineInput value="1500" required="Enter an amount" onCommit={onCommit} />
      </Field>,
    );
    edit("");
    expect(onCommit).not.toHaveBeenCalled();
    expect(screen.getByText("Enter an amount")).toBeTruthy();
    expect(screen.queryByText("From your statements")).toBeNull();
  });

  it("saves once when left again with the same text while the first save runs", async () => {
    let finish: () => void = () => {};
    const onCommit = vi.fn(() => new Promise<void>((done) => (finish = done)));
    renderField(onCommit);
    edit("2000", "Enter");
    edit("2000", "Enter");
    await act(async () => finish());
    expect(onCommit).toHaveBeenCalledExactlyOnceWith("2000");
  });

  it("saves the last text left while a save runs, once the first has landed", async () => {
    const finishes: (() => void)[] = [];
    const onCommit = vi.fn(() => new Promise<void>((done) => finishes.push(done)));
    renderField(onCommit);
    edit("50000", "Enter");
    edit("55000", "Enter");
    edit("60000", "Enter");
    // Nothing overtakes the save under way.
    expect(onCommit.mock.calls).toEqual([["50000"]]);
    await act(async () => finishes[0]());
    expect(onCommit.mock.calls).toEqual([["50000"], ["60000"]]);
    await act(async () => finishes[1]());
    expect(onCommit).toHaveBeenCalledTimes(2);
    expect(field().value).toBe("60000");
  });

  it("saves the first text again when it is typed back while a later one waits", async () => {
    const finishes: (() => void)[] = [];
    const onCommit = vi.fn(() => new Promise<void>((done) => finishes.push(done)));
    renderField(onCommit);
    edit("50000", "Enter");
    edit("60000", "Enter");
    edit("50000", "Enter");
    await act(async () => finishes[0]());
    expect(onCommit.mock.calls).toEqual([["50000"]]);
  });

  it("does not save a waiting text when the save before it fails", async () => {
    let fail: (error: Error) => void = () => {};
    const onCommit = vi.fn(() => new Promise<void>((_done, reject) => (fail = reject)));
    renderField(onCommit);
    edit("50000", "Enter");
    edit("60000", "Enter");
    await act(async () => fail(new Error("Ledger is locked")));
    expect(onCommit).toHaveBeenCalledExactlyOnceWith("50000");
    expect(screen.getByRole("alert").textContent).toBe("Ledger is locked");
    expect(field().value).toBe("1500");
  });

  it("uses the commit of the render the waiting text was left in", async () => {
    let finish: () => void = () => {};
    const first = vi.fn(() => new Promise<void>((done) => (finish = done)));
    const later = vi.fn();
    const { rerender } = render(<InlineInput aria-label="Other" value="1500" check={deduction.check} onCommit={first} />);
    edit("50000", "Enter");
    rerender(<InlineInput aria-label="Other" value="1500" check={deduction.check} onCommit={later} />);
    edit("60000", "Enter");
    await act(async () => finish());
    expect(first).toHaveBeenCalledExactlyOnceWith("50000");
    expect(later).toHaveBeenCalledExactlyOnceWith("60000");
  });

  it("saves a text emptied right after a save, before the stored text has followed it", async () => {
    // The stored text stays "" throughout: the reload after the first save has not arrived.
    const onCommit = vi.fn();
    renderField(onCommit, "");
    await act(async () => edit("8"));
    await act(async () => edit(""));
    expect(onCommit.mock.calls).toEqual([["8"], [""]]);
  });

  it("shows what a failed save threw and puts the stored text back", async () => {
    renderField(() => Promise.reject(new Error("Ledger is locked")));
    await act(async () => edit("2000"));
    expect(screen.getByRole("alert").textContent).toBe("Ledger is locked");
    expect(field().value).toBe("1500");
  });

  it("follows the stored text when it changes", () => {
    const { rerender } = render(<InlineInput aria-label="Other" value="1500" onCommit={() => {}} />);
    rerender(<InlineInput aria-label="Other" value="150000" onCommit={() => {}} />);
    expect(field().value).toBe("150000");
  });
});
