// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { SizedChart } from "./SizedChart";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

test("the chart is drawn once, at its container's width, never at a guessed one", () => {
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(480);
  const widths: number[] = [];
  render(
    <SizedChart height={200}>
      {(width) => {
        widths.push(width);
        return <svg aria-label="chart" width={width} />;
      }}
    </SizedChart>,
  );
  expect(widths).toEqual([480]);
  expect(screen.getByLabelText("chart").getAttribute("width")).toBe("480");
});

test("a box without width draws nothing yet", () => {
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(0);
  const draw = vi.fn(() => <svg />);
  const { container } = render(<SizedChart height={200}>{draw}</SizedChart>);
  expect(draw).not.toHaveBeenCalled();
  expect((container.firstChild as HTMLElement).style.height).toBe("200px");
});
