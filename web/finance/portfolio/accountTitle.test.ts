import { expect, test } from "vitest";
import { accountLabel, accountTitle, looksLikeAccountNumber, maskedAccount } from "./accountTitle";

test.each([
  { text: "1234 5678 9012", looks: true },
  { text: "50100-234-567", looks: true },
  { text: "1234567", looks: false },
  { text: "SB/0012345678", looks: true },
  { text: "ABCD1234", looks: false },
  { text: "AB12345678", looks: true },
  { text: "HDFC FD for Asha", looks: false },
  { text: "1234#5678", looks: false },
])("$text looks like an account number: $looks", ({ text, looks }) => {
  expect(looksLikeAccountNumber(text)).toBe(looks);
});

test.each([
  { name: "1234 5678 9012", institution: "HDFC Bank", short: "FD", title: "HDFC Bank FD", acct: "··9012", label: "HDFC Bank FD ··9012" },
  { name: "1234 5678 9012", institution: "  ", short: "FD", title: "FD", acct: "··9012", label: "FD ··9012" },
  { name: "Emergency fund", institution: "HDFC Bank", short: "FD", title: "Emergency fund", acct: null, label: "Emergency fund" },
])("$name at '$institution' reads $label", ({ name, institution, short, title, acct, label }) => {
  expect(accountTitle(name, institution, short)).toEqual({ title, acct });
  expect(accountLabel(name, institution, short)).toBe(label);
});

test("the mask keeps the last four characters without separators", () => {
  expect(maskedAccount("12-34 56-78")).toBe("··5678");
});
