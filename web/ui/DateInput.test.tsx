// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setDateFormat } from "../format";
import { DateInput } from "./DateInput";
import { Field } from "./Field";
import { Form } from "./Form";

function Owned({ initial, onChange, min, max }: { initial: string; onChange: (iso: string) => void; min?: string; max?: string }) {
  const [value, setValue] = useState(initial);
  return (
    <DateInput
      aria-label="Start"
      value={value}
      min={min}
      max={max}
      onChange={(iso) => {
        onChange(iso);
        setValue(iso);
      }}
    />
  );
}

const field = () => screen.getByLabelText("Start") as HTMLInputElement;

function type(text: string) {
  fireEvent.focus(field());
  fireEvent.change(field(), { target: { value: text } });
}

beforeEach(() => setDateFormat("dd/mm/yyyy"));
afterEach(() => {
  cleanup();
  setDateFormat("dd/mm/yyyy");
});

describe("DateInput", () => {
  it("shows the value in the current format and follows a change of format", () => {
    render(<DateInput aria-label="Start" value="2024-01-05" onChange={() => {}} />);
    expect(field().value).toBe("05/01/2024");
    expect(field().placeholder).toBe("DD/MM/YYYY");
    expect(field().inputMode).toBe("numeric");
    act(() => setDateFormat("dd-mmm-yyyy"));
    expect(field().value).toBe("05-Jan-2024");
    expect(field().placeholder).toBe("DD-Mon-YYYY");
  });

  it("commits on blur, rewriting the text in the format", () => {
    const onChange = vi.fn();
    render(<Owned initial="2024-01-05" onChange={onChange} />);
    type("7-3-24");
    fireEvent.blur(field());
    expect(onChange).toHaveBeenCalledExactlyOnceWith("2024-03-07");
    expect(field().value).toBe("07/03/2024");
  });

  it("commits on Enter and reports a date only when it changed", () => {
    const onChange = vi.fn();
    render(<Owned initial="2024-01-05" onChange={onChange} />);
    type("5/1/2024");
    fireEvent.keyDown(field(), { key: "Enter" });
    fireEvent.blur(field());
    expect(onChange).not.toHaveBeenCalled();
    type("06012024");
    fireEvent.keyDown(field(), { key: "Enter" });
    fireEvent.blur(field());
    expect(onChange).toHaveBeenCalledExactlyOnceWith("2024-01-06");
  });

  it("shows the format for a date that does not exist and keeps the old value", () => {
    const onChange = vi.fn();
    render(<Owned initial="2024-01-05" onChange={onChange} />);
    type("31/02/2024");
    fireEvent.keyDown(field(), { key: "Enter" });
    expect(screen.getByText("Use DD/MM/YYYY")).toBeTruthy();
    expect(field().getAttribute("aria-invalid")).toBe("true");
    expect(field().value).toBe("31/02/2024");
    expect(onChange).not.toHaveBeenCalled();
    type("01/02/2024");
    fireEvent.blur(field());
    expect(screen.queryByText("Use DD/MM/YYYY")).toBeNull();
    expect(onChange).toHaveBeenCalledExactlyOnceWith("2024-02-01");
  });

  it("reports a cleared field once, even when the owner keeps its value", () => {
    const onChange = vi.fn();
    render(<DateInput aria-label="Start" value="2024-01-05" onChange={onChange} />);
    type("");
    fireEvent.keyDown(field(), { key: "Enter" });
    fireEvent.blur(field());
    expect(onChange).toHaveBeenCalledExactlyOnceWith("");
  });

  it("says nothing when an empty field is left empty", () => {
    const onChange = vi.fn();
    render(<DateInput aria-label="Start" value="" onChange={onChange} />);
    type(" ");
    fireEvent.blur(field());
    expect(onChange).not.toHaveBeenCalled();
  });

  it.each([
    ["01/01/2024", "On or after 01/02/2024"],
    ["01/04/2024", "On or before 31/03/2024"],
  ])("refuses %s outside the bounds", (text, message) => {
    const onChange = vi.fn();
    render(<Owned initial="" min="2024-02-01" max="2024-03-31" onChange={onChange} />);
    type(text);
    fireEvent.blur(field());
    expect(screen.getByText(message)).toBeTruthy();
    expect(onChange).not.toHaveBeenCalled();
  });

  it("keeps the text being typed when the value changes from outside", () => {
    const { rerender } = render(<DateInput aria-label="Start" value="2024-01-05" onChange={() => {}} />);
    type("12/0");
    rerender(<DateInput aria-label="Start" value="2024-09-09" onChange={() => {}} />);
    expect(field().value).toBe("12/0");
  });

  it("drops a shown error when the value changes from outside", () => {
    const { rerender } = render(<DateInput aria-label="Start" value="2024-01-05" onChange={() => {}} />);
    type("soon");
    fireEvent.blur(field());
    expect(screen.getByText("Use DD/MM/YYYY")).toBeTruthy();
    rerender(<DateInput aria-label="Start" value="2024-09-09" onChange={() => {}} />);
    expect(screen.queryByText("Use DD/MM/YYYY")).toBeNull();
    expect(field().value).toBe("09/09/2024");
  });

  it("picks a day from the calendar and closes it", () => {
    const onChange = vi.fn();
    render(<Owned initial="2024-01-05" onChange={onChange} />);
    fireEvent.click(screen.getByRole("button", { name: "Open calendar" }));
    expect(screen.getByRole("dialog", { name: "Choose a date" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "20 January 2024" }));
    expect(onChange).toHaveBeenCalledExactlyOnceWith("2024-01-20");
    expect(field().value).toBe("20/01/2024");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("opens the calendar with Alt+Down and closes it on a press outside", () => {
    render(
      <div>
        <DateInput aria-label="Start" value="2024-01-05" onChange={() => {}} />
        <p>elsewhere</p>
      </div>,
    );
    fireEvent.keyDown(field(), { key: "ArrowDown", altKey: true });
    expect(screen.getByRole("dialog", { name: "Choose a date" })).toBeTruthy();
    fireEvent.mouseDown(screen.getByText("elsewhere"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("closes the calendar when focus leaves it, and keeps it open while focus moves inside", () => {
    render(
      <div>
        <DateInput aria-label="Start" value="2024-01-05" onChange={() => {}} />
        <button type="button">Next field</button>
      </div>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Open calendar" }));
    const day = screen.getByRole("button", { name: "5 January 2024" });
    fireEvent.blur(day, { relatedTarget: screen.getByRole("button", { name: "Next month" }) });
    expect(screen.getByRole("dialog", { name: "Choose a date" })).toBeTruthy();
    fireEvent.blur(day, { relatedTarget: screen.getByRole("button", { name: "Next field" }) });
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("left for Save with a date it cannot take, keeps its sentence back until the submit, which shows it and comes back to the field", () => {
    const save = vi.fn();
    render(
      <Form onSubmit={save}>
        <Field label="Expiry date">
          <DateInput value="" onChange={() => {}} />
        </Field>
        <button type="submit">Save</button>
      </Form>,
    );
    const expiry = screen.getByLabelText("Expiry date") as HTMLInputElement;
    const saveButton = screen.getByRole("button", { name: "Save" });
    fireEvent.focus(expiry);
    fireEvent.change(expiry, { target: { value: "99/99/9999" } });
    // The sentence shown between the press and the release would move the button from under the pointer.
    fireEvent.blur(expiry, { relatedTarget: saveButton });
    expect(screen.queryByText("Use DD/MM/YYYY")).toBeNull();
    fireEvent.click(saveButton);
    expect(save).not.toHaveBeenCalled();
    expect(screen.getByText("Use DD/MM/YYYY")).toBeTruthy();
    expect(document.activeElement).toBe(expiry);
    expect(expiry.value).toBe("99/99/9999");
  });

  it("tabbed to its calendar button with a date it cannot take, says why at once", () => {
    render(<Owned initial="" onChange={() => {}} />);
    type("99/99/9999");
    fireEvent.blur(field(), { relatedTarget: screen.getByRole("button", { name: "Open calendar" }) });
    expect(screen.getByText("Use DD/MM/YYYY")).toBeTruthy();
  });

  it("refuses, once a submit is tried, a date it took that the bounds no longer allow", () => {
    const save = vi.fn();
    const ends = (start: string) => (
      <Form onSubmit={save}>
        <Field label="Ends on">
          <DateInput value="2026-05-01" min={start} minMessage="After the first instalment" onChange={() => {}} />
        </Field>
        <button type="submit">Save</button>
      </Form>
    );
    const { rerender } = render(ends("2026-04-01"));
    rerender(ends("2026-06-01"));
    expect(screen.queryByText("After the first instalment")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(save).not.toHaveBeenCalled();
    expect(screen.getByText("After the first instalment")).toBeTruthy();
    expect((screen.getByLabelText("Ends on") as HTMLInputElement).value).toBe("01/05/2026");
  });
});
