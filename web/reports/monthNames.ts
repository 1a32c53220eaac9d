import { MONTH_ABBR } from "../format";

const longNames = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"];

/** "2025-03" → "March". */
export const longMonth = (key: string) => longNames[Number(key.slice(5, 7)) - 1];

/** "2025-03" → "Mar 2025". */
export const shortMonthYear = (key: string) => `${MONTH_ABBR[Number(key.slice(5, 7)) - 1]} ${key.slice(0, 4)}`;

/** "2025-11-30" → "30 Nov": a date of this year without it. */
export const dayMonth = (iso: string) => `${Number(iso.slice(8, 10))} ${MONTH_ABBR[Number(iso.slice(5, 7)) - 1]}`;
