// Reading an amount typed or pasted by a person: "₹ 12,34,567", "1.5 cr",
// "2.5L", "Rs. 500", "−3k", "12%".

const multiplierPowers: Record<string, number> = {
  cr: 7,
  crore: 7,
  crores: 7,
  l: 5,
  lac: 5,
  lacs: 5,
  lakh: 5,
  lakhs: 5,
  k: 3,
};

const amountPattern = /^(-?)(\d+(?:\.\d+)?)(cr|crores?|l|lacs?|lakhs?|k)?$/;

const typedAmount = (text: string) =>
  amountPattern.exec(
    text
      .trim()
      .toLowerCase()
      .replace(/[\u2212\u2013]/g, "-")
      .replace(/₹|,|\s|%|rs\.?|inr/g, ""),
  );

/** The amount, or null when the value is absent or not an amount. */
export function parseAmount(value: string | number | null | undefined): number | null {
  if (value == null) return null;
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value !== "string") return null;
  const match = typedAmount(value);
  if (!match) return null;
  // Scale in decimal ("1.1e7"), not by a binary product (1.1 × 10^7 is 11000000.000000002).
  const power = match[3] ? multiplierPowers[match[3]] : 0;
  const amount = Number(`${match[1]}${match[2]}e${power}`);
  return amount === 0 ? 0 : amount;
}

/**
 * How many decimals the typed amount has once its suffix is applied, trailing
 * zeros not counted: "1500.50" 1, "1.555L" 0, "1500.555" 3. Null when the
 * text is not an amount. Read from the digits, so no binary rounding blurs it.
 */
export function amountDecimals(text: string): number | null {
  const match = typedAmount(text);
  if (!match) return null;
  const fraction = (match[2].split(".")[1] ?? "").replace(/0+$/, "");
  const power = match[3] ? multiplierPowers[match[3]] : 0;
  return Math.max(0, fraction.length - power);
}
