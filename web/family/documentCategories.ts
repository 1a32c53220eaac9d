// The kinds of paper the vault files documents under, in display order.

export const DOCUMENT_CATEGORIES = [
  "Identity",
  "Insurance",
  "Property",
  "Bank & demat",
  "Investments",
  "Tax",
  "Loans",
  "Wills & nominations",
  "Medical",
  "Education",
  "Other",
] as const;

/**
 * The colour of each category in the documents bar: the palette's eight, then
 * three more, since the palette alone gave Medical the colour of Identity.
 */
export const DOCUMENT_CATEGORY_COLORS: Readonly<Record<string, string>> = {
  Identity: "var(--cat-stocks)",
  Insurance: "var(--cat-property)",
  Property: "var(--cat-equity)",
  "Bank & demat": "var(--cat-fixed)",
  Investments: "var(--cat-retirement)",
  Tax: "var(--cat-cash)",
  Loans: "var(--cat-debt)",
  "Wills & nominations": "var(--cat-insurance)",
  Medical: "var(--cat-gold)",
  Education: "var(--ink-2)",
  Other: "var(--cat-other)",
};

/** What a family should have on file before anything else. */
export const ESSENTIAL_CATEGORIES = ["Identity", "Insurance", "Property", "Wills & nominations"] as const;

export const DEFAULT_CATEGORY = "Other";
