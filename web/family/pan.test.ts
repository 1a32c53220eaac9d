import { describe, expect, test } from "vitest";
import { isValidPan, maskPan, PAN_ERROR, panAsTyped, panRefusal } from "./pan";

describe("PAN", () => {
  test.each([
    { typed: "abcde1234f", kept: "ABCDE1234F", valid: true },
    { typed: "ABCDE1234F", kept: "ABCDE1234F", valid: true },
    { typed: "ABCD12345F", kept: "ABCD12345F", valid: false },
    { typed: "ABCDE1234", kept: "ABCDE1234", valid: false },
    { typed: "ABCDE12345", kept: "ABCDE12345", valid: false },
    { typed: "ABCDE1234FG", kept: "ABCDE1234F", valid: true },
    { typed: "ABCDÉ1234F", kept: "ABCDÉ1234F", valid: false },
  ])("$typed is kept as $kept, valid $valid", ({ typed, kept, valid }) => {
    expect(panAsTyped(typed)).toBe(kept);
    expect(isValidPan(panAsTyped(typed))).toBe(valid);
    expect(panRefusal(panAsTyped(typed))).toBe(valid ? null : PAN_ERROR);
  });

  test("the mask shows the first two and last three characters", () => {
    expect(maskPan("ABCDE1234F")).toBe("AB•••••34F");
  });
});
