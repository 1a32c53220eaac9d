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

/** What a family should have on file before anything else. */
export const ESSENTIAL_CATEGORIES = ["Identity", "Insurance", "Property", "Wills & nominations"] as const;

export const DEFAULT_CATEGORY = "Other";
