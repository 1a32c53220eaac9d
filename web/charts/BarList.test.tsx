// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { BarList } from "./BarList";

afterEach(cleanup);

const barWidths = () => [...document.querySelectorAll<HTMLElement>("[style*='width']")].map((bar) => bar.style.width);

describe("BarList", () => {
  it("sizes bars against the largest magnitude and colours losses when signed", () => {
    const onClick = vi.fn();
    render(
      <BarList
        signed
        items={[
          { key: "a", label: "Fund", value: 80_000, onClick },
          { key: "b", label: "Shares", value: -20_000 },
          { key: "c", label: "PPF", value: 40_000, right: "custom" },
        ]}
      />,
    );
    expect(barWidths()).toEqual(["100%", "25%", "50%"]);
    expect(screen.getByText("₹20,000").className).toContain("text-loss");
    expect(screen.getByText("custom")).toBeTruthy();
    const [fund, shares] = screen.getAllByRole("button") as HTMLButtonElement[];
    expect(shares.disabled).toBe(true);
    fireEvent.click(fund);
    expect(onClick).toHaveBeenCalledOnce();
  });

  it("shows unsigned values as formatted and survives all zeros", () => {
    render(<BarList items={[{ key: "a", label: "Nothing", value: 0 }]} format={(value) => `${value} units`} />);
    expect(screen.getByText("0 units")).toBeTruthy();
    expect(barWidths()).toEqual(["0%"]);
  });
});
