// The user's own rate cards: the editor's checks, the card it saves, and
// how a saved or removed card changes the list kept in `fd_rate_cards`.
import { addTenor, parseTenor, type RateScheme, type RateSlab, type Tenor, type UserRateCard } from "../../finance";
import { rateRule } from "../../ui/valueRules";

/** A new bank's key: its name lower-cased, each run of other characters a "-", none at the ends. */
export function bankKeyOf(name: string): string {
  return name
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
}

export type EditorRow = { from: string; to: string; toExclusive: boolean; rate: string; special: string };
export type EditorForm = { bank: string; newBankName: string | null; effective: string; scheme: RateScheme; rows: EditorRow[] };

/** A bank with no cards starts from these lengths. */
export const defaultEditorRows: EditorRow[] = [
  { from: "1y", to: "2y", toExclusive: true, rate: "0", special: "" },
  { from: "2y", to: "3y", toExclusive: true, rate: "0", special: "" },
  { from: "3y", to: "5y", toExclusive: true, rate: "0", special: "" },
  { from: "5y", to: "10y", toExclusive: false, rate: "0", special: "" },
];

export function editorRowsOf(slabs: readonly RateSlab[]): EditorRow[] {
  return slabs.map((slab) => ({ from: slab.from, to: slab.to, toExclusive: slab.to_exclusive === true, rate: String(slab.rate), special: slab.special ?? "" }));
}

/** A slab's rate: a plain percentage above 0 and at most 20 ("0x7" and "1e1" are not rates). */
const slabRate = rateRule({ max: 20 });

// Lengths are compared by how far each reaches from one fixed day: "15m" and
// "1y3m" reach the same day, "2y" reaches past "1y".
const reach = (tenor: Tenor) => addTenor("2001-01-01", tenor);

/** A slab runs somewhere: "to" reaches past "from", or, when "to" is included, may be "from" itself (but not 0 days). */
function runs(from: Tenor, to: Tenor, toExclusive: boolean): boolean {
  const start = reach(from);
  const end = reach(to);
  if (end > start) return true;
  return end === start && !toExclusive && end > reach({ years: 0, months: 0, days: 0 });
}

const filled = (row: EditorRow) => row.from.trim() !== "" || row.to.trim() !== "" || row.rate.trim() !== "";

/** The card the editor saves, or the first check it fails; row numbers count every row from 1, empty ones too. */
export function editorCard(form: EditorForm, today: string): UserRateCard | string {
  const bank = form.newBankName !== null ? bankKeyOf(form.newBankName) : form.bank;
  if (!bank) return "Name the bank";
  if (!form.effective || form.effective > today) return "Enter the date the card took effect";
  const slabs: RateSlab[] = [];
  for (const [i, row] of form.rows.entries()) {
    if (!filled(row)) continue;
    const from = row.from.trim();
    const to = row.to.trim() || from;
    const start = parseTenor(from);
    const end = parseTenor(to);
    if (!start || !end) return `Row ${i + 1}: write lengths like 1y, 15m, 2y1d or 400d`;
    if (!runs(start, end, row.toExclusive)) return `Row ${i + 1}: make “to” a longer length than “from”`;
    const rate = slabRate.accepted(row.rate);
    if (rate === null) return `Row ${i + 1}: enter the rate as a percentage, like 6.60`;
    const slab: RateSlab = { from, to, rate };
    if (row.toExclusive) slab.to_exclusive = true;
    if (row.special.trim()) slab.special = row.special.trim();
    slabs.push(slab);
  }
  if (slabs.length === 0) return "Add at least one rate";
  const card: UserRateCard = { bank, scheme: form.scheme, effective: form.effective, effective_basis: "user", slabs };
  if (form.newBankName !== null) card.bank_name = form.newBankName.trim();
  return card;
}

const sameCard = (a: Pick<UserRateCard, "bank" | "scheme" | "effective">, b: Pick<UserRateCard, "bank" | "scheme" | "effective">) =>
  a.bank === b.bank && a.scheme === b.scheme && a.effective === b.effective;

type CardKey = Pick<UserRateCard, "bank" | "scheme" | "effective">;

/**
 * The user's cards with `card` in place of any of the same bank, scheme and
 * effective date, and in place of `replacing`, the card it was edited from
 * (whose date, bank or scheme the edit may have changed).
 */
export function withCard(cards: readonly UserRateCard[], card: UserRateCard, replacing?: CardKey): UserRateCard[] {
  return [...cards.filter((other) => !sameCard(other, card) && !(replacing && sameCard(other, replacing))), card];
}

export function withoutCard(cards: readonly UserRateCard[], card: Pick<UserRateCard, "bank" | "scheme" | "effective">): UserRateCard[] {
  return cards.filter((other) => !sameCard(other, card));
}
