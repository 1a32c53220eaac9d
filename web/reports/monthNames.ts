import { MONTH_ABBR } from "../shell/format";

const longNames = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"];

/** "2025-03" → "March". */
export const longMonth = (key: string) => longNames[Number(key.slice(5, 7)) - 1];

/** "2025-03" → "Mar 2025". */
export const shortMonthYear = (key: string) => `${MONTH_ABBR[Number(key.slice(5, 7)) - 1]} ${key.slice(0, 4)}`;
