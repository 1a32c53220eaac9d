// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { RATE_BOUNDS, RateEdit } from "./RateEdit";

afterEach(cleanup);

const fixed = { kind: "rate" as const, label: "Fixed deposit", rate: 0.07, compounding: "quarterly" as const, editable: true };

test.each([
  ["7.5", 0.075, "7.5"],
  ["-49.9", -0.499, "-49.9"],
  ["75", null, "7"],
  ["50", null, "7"],
  ["", null, "7"],
  ["abc", null, "7"],
])("typing %s and leaving the field sets %s", (typed, rate, shown) => {
  const onChange = vi.fn();
  render(<RateEdit choice={fixed} onChange={onChange} />);
  const field = screen.getByLabelText("Fixed deposit rate (% a year)") as HTMLInputElement;
  expect(field.value).toBe("7");
  fireEvent.change(field, { target: { value: typed } });
  fireEvent.blur(field);
  if (rate === null) {
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe(RATE_BOUNDS);
  } else {
    expect(onChange).toHaveBeenCalledWith({ ...fixed, rate });
    expect(screen.queryByRole("alert")).toBeNull();
  }
  expect(field.value).toBe(shown);
});
