import { describe, expect, test } from "vitest";
import { ageOn } from "./ageOn";

describe("ageOn counts birthdays, not days", () => {
  test.each([
    // Five leap days between: days ÷ 365.25 reads 17 on the 18th birthday.
    { dob: "2006-01-01", on: "2024-01-01", age: 18 },
    { dob: "2006-01-01", on: "2023-12-31", age: 17 },
    { dob: "1965-06-15", on: "2025-06-15", age: 60 },
    { dob: "1965-06-16", on: "2025-06-15", age: 59 },
    { dob: "2004-02-29", on: "2025-02-28", age: 20 },
    { dob: "2004-02-29", on: "2025-03-01", age: 21 },
    { dob: "2004-02-29", on: "2024-02-29", age: 20 },
    { dob: "2025-06-15", on: "2025-06-15", age: 0 },
    { dob: "2030-01-01", on: "2025-06-15", age: null },
    { dob: null, on: "2025-06-15", age: null },
    { dob: "not a date", on: "2025-06-15", age: null },
  ])("born $dob is $age on $on", ({ dob, on, age }) => {
    expect(ageOn(dob, on)).toBe(age);
  });
});
