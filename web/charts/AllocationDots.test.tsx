// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { AllocationDots } from "./AllocationDots";

afterEach(cleanup);

const items = [
  { key: "gold", label: "Gold", value: 50_000 },
  { key: "stocks", label: "Stocks", value: 600_000 },
  { key: "cash", label: "Cash", value: 10_000 },
  { key: "real_estate", label: "Property", value: 250_000 },
  { key: "fixed", label: "Fixed income", value: 80_000 },
  { key: "other", label: "Other", value: 10_000 },
  { key: "insurance", label: "Insurance", value: 0 },
];

describe("AllocationDots", () => {
  it("draws a hundred dots named by each class's share, largest first", () => {
    render(<AllocationDots items={items} />);
    const grid = screen.getByRole("img");
    expect(grid.getAttribute("aria-label")).toBe(
      "Allocation, one dot per 1% of assets: Stocks 60%, Property 25%, Fixed income 8%, Gold 5%, Cash 1%, Other 1%",
    );
    expect(grid.children).toHaveLength(100);
    expect(screen.getByText("1 dot = 1% · ₹10,000")).toBeTruthy();
  });

  it("lists the four largest as buttons and the rest in one line", () => {
    const onPick = vi.fn();
    render(<AllocationDots items={items} onPick={onPick} />);
    const buttons = screen.getAllByRole("button");
    expect(buttons.map((button) => button.textContent)).toEqual([
      "Stocks₹6.00\u00a0L60%",
      "Property₹2.50\u00a0L25%",
      "Fixed income₹80,0008%",
      "Gold₹50,0005%",
    ]);
    fireEvent.click(buttons[1]);
    expect(onPick).toHaveBeenCalledExactlyOnceWith("real_estate");
    const rest = screen.getByText("+2 more").closest("li")!;
    expect(rest.textContent).toBe("+2 more₹20,0002%");
    expect(rest.getAttribute("title")).toBe("Cash: ₹10,000\nOther: ₹10,000");
  });

  it("disables the list without onPick and draws nothing without a value", () => {
    const { unmount } = render(<AllocationDots items={items.slice(0, 2)} />);
    expect(screen.getAllByRole("button").every((button) => (button as HTMLButtonElement).disabled)).toBe(true);
    unmount();
    const { container } = render(<AllocationDots items={[{ key: "gold", label: "Gold", value: 0 }]} />);
    expect(container.innerHTML).toBe("");
  });
});
