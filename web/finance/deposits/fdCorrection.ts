// Correcting a past term of a deposit, and taking back its last renewal.
import { isRecord, type StoredData, storedDate, toNumber } from "../maths";

/**
 * The deposit data with history term `index` replaced by the edit, or the
 * text of the first check it fails. The neighbouring terms follow the edited
 * dates: the previous term was renewed on the edit's start, and the next term
 * (the current one after the last history term) starts on its renewal.
 * `maturity_value` is stored before TDS: what was received plus the TDS.
 */
export function correctFdTerm(data: StoredData, index: number, edit: StoredData): StoredData | string {
  const history: unknown[] = Array.isArray(data.history) ? data.history : [];
  if (!Number.isInteger(index) || index < 0 || index >= history.length || !isRecord(history[index])) {
    return "That term isn't in the history";
  }
  const principal = toNumber(edit.principal);
  const rate = toNumber(edit.rate);
  const received = toNumber(edit.received);
  const tds = toNumber(edit.tds);
  const start = storedDate(edit.start);
  const maturity = storedDate(edit.maturity);
  const renewedOn = storedDate(edit.renewed_on);
  const closedOn = isRecord(data.closed) ? storedDate(data.closed.date) : "";
  const previous = history[index - 1];
  const next = history[index + 1];
  const nextMaturity = index + 1 < history.length ? (isRecord(next) ? storedDate(next.maturity) : "") : storedDate(data.maturity);

  if (!(principal > 0)) return "Enter the deposit amount";
  if (!(rate > 0) || rate > 50) return "Enter a rate between 0 and 50%";
  if (!(received > 0)) return "Enter what the term paid out";
  if (tds < 0) return "TDS can't be negative";
  if (!start || !maturity || !(maturity > start)) return "Maturity must be after the start";
  if (!renewedOn || renewedOn < start) return "The renewal can't be before the term started";
  if (closedOn && renewedOn > closedOn) return "The renewal can't be after the FD was redeemed";
  if (isRecord(previous) && !(start > storedDate(previous.start))) return "The start must be after the previous term's start";
  if (nextMaturity && renewedOn >= nextMaturity) return "The renewal must be before the next term matures";

  const fields: StoredData = { ...edit };
  delete fields.received;
  const corrected = [...history];
  corrected[index] = { ...(history[index] as StoredData), ...fields, principal, rate, maturity_value: received + tds, tds };
  if (isRecord(previous)) corrected[index - 1] = { ...previous, renewed_on: start };
  const result: StoredData = { ...data, history: corrected };
  if (index + 1 < history.length) corrected[index + 1] = { ...(next as StoredData), start: renewedOn };
  else result.start = renewedOn;
  return result;
}

/** The deposit as it was before its last renewal: the last history term becomes the current one again. */
export function undoFdRenewal(data: StoredData): StoredData {
  const history: unknown[] = Array.isArray(data.history) ? data.history : [];
  const last = history.at(-1);
  if (!isRecord(last)) return data;
  const restored: StoredData = { ...last };
  for (const key of ["maturity_value", "renewed_on", "tds"]) delete restored[key];
  const result: StoredData = { ...data, ...restored };
  // A maturity amount a deposit list gave belonged to the term taken back.
  delete result.maturity_value;
  for (const key of ["compounding", "payout", "payout_freq"]) if (!(key in last)) delete result[key];
  if (history.length > 1) result.history = history.slice(0, -1);
  else delete result.history;
  return result;
}
