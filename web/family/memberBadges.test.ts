import { describe, expect, test } from "vitest";
import { memberCards } from "./memberCards";
import { member } from "../finance/portfolio/testing/portfolioData";

describe("senior and minor badges", () => {
  test.each([
    { dob: "1965-06-15", senior: true, minor: false },
    { dob: "1965-06-16", senior: false, minor: false },
    { dob: "2007-06-15", senior: false, minor: false },
    { dob: "2007-06-16", senior: false, minor: true },
    { dob: null, senior: false, minor: false },
  ])("born $dob: senior $senior, minor $minor on 2025-06-15", ({ dob, senior, minor }) => {
    const [card] = memberCards([member(1, { dob })], null, "2025-06-15");
    expect({ senior: card.senior, minor: card.minor }).toEqual({ senior, minor });
  });
});
