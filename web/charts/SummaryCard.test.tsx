// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SummaryCard } from "./SummaryCard";

afterEach(cleanup);

const kpis = [
  { label: "Net worth", value: "₹1.38\u00a0Cr" },
  { label: "Loans", value: "₹27.3\u00a0L", sub: "2 open" },
];

describe("SummaryCard", () => {
  it("shows a legend of whole percentages of the positive total, largest first, that jumps", () => {
    const onJump = vi.fn();
    render(
      <SummaryCard
        kpis={kpis}
        alloc={[
          { key: "fd", label: "Deposits", value: 250 },
          { key: "mf", label: "Funds", value: 750 },
          { key: "loan", label: "Owed", value: -400 },
        ]}
        onJump={onJump}
      />,
    );
    const legend = screen.getAllByRole("button");
    expect(legend.map((entry) => entry.textContent)).toEqual(["Funds75%", "Deposits25%"]);
    fireEvent.click(legend[1]);
    expect(onJump).toHaveBeenCalledExactlyOnceWith("fd");
    expect(screen.getByText("2 open")).toBeTruthy();
  });

  it.each([
    ["one positive item", [{ key: "fd", label: "Deposits", value: 250 }, { key: "mf", label: "Funds", value: 0 }]],
    ["no items", []],
  ])("draws no bar for %s", (_, alloc) => {
    render(<SummaryCard kpis={kpis} alloc={alloc} />);
    expect(screen.queryByText("Deposits")).toBeNull();
  });
});
