// How often a property cost or a rent falls due, in the words the page uses.
export const costFrequencies = [
  { value: "", label: "One-off" },
  { value: "monthly", label: "Every month" },
  { value: "quarterly", label: "Every quarter" },
  { value: "yearly", label: "Every year" },
];

const perPeriod: Record<string, string> = {
  monthly: "a month",
  quarterly: "a quarter",
  "half-yearly": "every six months",
  yearly: "a year",
};

/** "a month" for monthly; empty for a one-off or an unknown frequency. */
export function perPeriodWord(frequency: string | null | undefined): string {
  return perPeriod[frequency ?? ""] ?? "";
}
