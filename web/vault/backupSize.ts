import { DASH, formatMegabytes } from "../format";

/** A Drive file's size in bytes (as Drive sends it, text) as "<n.n> MB". */
export function backupSizeText(size: string | null): string {
  const bytes = size === null || size.trim() === "" ? Number.NaN : Number(size);
  return Number.isFinite(bytes) ? formatMegabytes(bytes) : DASH;
}
