// A PDF's text lines run on from page to page, so whatever an issuer prints
// on every page (its name at the top, a footer with the page number) lands
// between the rows of a table that goes on to the next page. Readers drop
// those lines before they gather a row's text.

const pageNumber = /\bPage\s*\d+\s*(?:of|\/)\s*\d+\b/i;
// A running header is printed on the first page too, among its first lines.
const HEAD_LINES = 8;
// A running footer stands right next to the page number, on every page.
const FOOTER_REACH = 1;
// Rows (a holding, a dated entry, anything with figures) are never furniture,
// even when two of them read alike.
const rowLike = /^(?:IN[A-Z0-9]{10}|\d{2}-[A-Za-z]{3}-\d{4})\b|\d\.\d/;

const normalised = (line: string) => line.replace(/\s+/g, " ").trim();

/**
 * The lines without page numbers, without later copies of the first page's
 * top lines, and without a line that stands next to every page number and
 * nowhere else. The first page's own top lines stay, as does every line
 * printed once and every line that reads like a row.
 */
export function withoutPageFurniture(lines: readonly string[]): string[] {
  const texts = lines.map(normalised);
  const numbered = texts.map((text) => pageNumber.test(text));
  const head = new Set(texts.slice(0, HEAD_LINES).filter((text) => text && !rowLike.test(text)));
  const places = new Map<string, number[]>();
  texts.forEach((text, i) => {
    const at = places.get(text);
    if (at) at.push(i);
    else places.set(text, [i]);
  });
  const numberedAt = numbered.flatMap((is, i) => (is ? [i] : []));
  const near = (a: number, b: number) => Math.abs(a - b) <= FOOTER_REACH;
  const runningFooter = (text: string) => {
    const at = places.get(text)!;
    return (
      at.length > 1 &&
      !rowLike.test(text) &&
      at.every((i) => numberedAt.some((page) => near(i, page))) &&
      numberedAt.every((page) => at.some((i) => near(i, page)))
    );
  };
  return lines.filter((_, i) => {
    const text = texts[i];
    if (numbered[i]) return false;
    if (!text) return true;
    if (i >= HEAD_LINES && head.has(text)) return false;
    return !runningFooter(text);
  });
}
