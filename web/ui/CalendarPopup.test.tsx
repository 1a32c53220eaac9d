// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { today } from "../format";
import { CalendarPopup } from "./CalendarPopup";

afterEach(cleanup);

const focusedDay = () => (document.activeElement as HTMLElement).dataset.day;
const press = (key: string) => fireEvent.keyDown(document.activeElement!, { key });

describe("CalendarPopup", () => {
  it("opens on the value with only that day in the tab order", () => {
    render(<CalendarPopup value="2024-02-14" onPick={() => {}} onClose={() => {}} />);
    expect(focusedDay()).toBe("2024-02-14");
    expect((screen.getByLabelText("Month") as HTMLSelectElement).value).toBe("2");
    expect((screen.getByLabelText("Year") as HTMLSelectElement).value).toBe("2024");
    const tabbable = screen.getAllByRole("button").filter((button) => button.dataset.day && button.tabIndex === 0);
    expect(tabbable.map((button) => button.dataset.day)).toEqual(["2024-02-14"]);
  });

  it.each([
    [["ArrowLeft"], "2024-02-13"],
    [["ArrowRight"], "2024-02-15"],
    [["ArrowUp", "ArrowUp"], "2024-01-31"],
    [["ArrowDown", "ArrowDown"], "2024-02-28"],
    [["ArrowDown", "ArrowDown", "ArrowDown"], "2024-03-06"],
  ])("keys %j move the focus to %s", (keys, expected) => {
    render(<CalendarPopup value="2024-02-14" onPick={() => {}} onClose={() => {}} />);
    for (const key of keys) press(key);
    expect(focusedDay()).toBe(expected);
    expect((screen.getByLabelText("Month") as HTMLSelectElement).value).toBe(String(Number(expected.slice(5, 7))));
  });

  it("moves a month with Page Up and Page Down, cutting the day to the month", () => {
    render(<CalendarPopup value="2024-03-31" onPick={() => {}} onClose={() => {}} />);
    press("PageUp");
    expect(focusedDay()).toBe("2024-02-29");
    press("PageDown");
    expect(focusedDay()).toBe("2024-03-29");
  });

  it("keeps the focus inside the bounds and disables the days outside", () => {
    render(<CalendarPopup value="2024-02-14" min="2024-02-10" max="2024-02-20" onPick={() => {}} onClose={() => {}} />);
    press("ArrowUp");
    expect(focusedDay()).toBe("2024-02-10");
    press("PageDown");
    expect(focusedDay()).toBe("2024-02-20");
    expect((screen.getByRole("button", { name: "9 February 2024" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: "21 February 2024" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("closes on Escape without letting the key reach the page", () => {
    const onClose = vi.fn();
    const outer = vi.fn();
    window.addEventListener("keydown", outer);
    render(<CalendarPopup value="2024-02-14" onPick={() => {}} onClose={onClose} />);
    press("Escape");
    press("ArrowLeft");
    window.removeEventListener("keydown", outer);
    expect(onClose).toHaveBeenCalledOnce();
    expect(outer).not.toHaveBeenCalled();
  });

  it("picks a day, today, and closes with Close", () => {
    const onPick = vi.fn();
    const onClose = vi.fn();
    render(<CalendarPopup value="" onPick={onPick} onClose={onClose} />);
    expect(focusedDay()).toBe(today());
    fireEvent.click(screen.getByRole("button", { name: "Today" }));
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onPick).toHaveBeenCalledExactlyOnceWith(today());
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("disables Today outside the bounds and opens on max when it lies before today", () => {
    render(<CalendarPopup value="" max="2020-06-30" onPick={() => {}} onClose={() => {}} />);
    expect(focusedDay()).toBe("2020-06-30");
    expect((screen.getByRole("button", { name: "Today" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("changes the month from its list, keeping the day where it can", () => {
    render(<CalendarPopup value="2024-01-31" onPick={() => {}} onClose={() => {}} />);
    fireEvent.change(screen.getByLabelText("Month"), { target: { value: "4" } });
    expect(focusedDay()).toBe("2024-04-30");
    fireEvent.change(screen.getByLabelText("Year"), { target: { value: "2021" } });
    expect(focusedDay()).toBe("2021-04-30");
  });

  it("is a grid of weeks, rows of seven cells under the weekday heads, its days named as people read them", () => {
    render(<CalendarPopup value="2026-12-01" onPick={() => {}} onClose={() => {}} />);
    const grid = screen.getByRole("grid", { name: "December 2026" });
    const rows = Array.from(grid.querySelectorAll("tr"));
    expect(rows.map((row) => row.children.length)).toEqual(Array(rows.length).fill(7));
    expect(rows[0].querySelector("th")?.getAttribute("aria-label")).toBe("Monday");
    // 1 December 2026 is a Tuesday: one blank cell before it.
    const firstWeek = Array.from(rows[1].children).map((cell) => cell.textContent);
    expect(firstWeek).toEqual(["", "1", "2", "3", "4", "5", "6"]);
    const selected = screen.getByRole("button", { name: "1 December 2026" });
    expect(selected.closest("td")?.getAttribute("aria-selected")).toBe("true");
    expect(screen.getByRole("button", { name: "31 December 2026" }).closest("td")?.getAttribute("aria-selected")).toBe("false");
  });
});
