// File sizes as every page shows them.

const bytesPerMegabyte = 1024 * 1024;

/**
 * Bytes in megabytes of 1,048,576 bytes, the one meaning "MB" has on every
 * page (a document's tile and row, a backup): 2,500,000 bytes → "2.4 MB".
 */
export function formatMegabytes(bytes: number, digits = 1): string {
  return `${(bytes / bytesPerMegabyte).toFixed(digits)} MB`;
}
