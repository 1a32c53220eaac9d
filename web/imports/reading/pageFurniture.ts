// A PDF's text lines run on from page to page, so whatever an issuer prints
// on every page (its heading and the period at the top, a running line, a
// footer with or without the page number) lands between the rows of a table
// that goes on to the next page, and a row that ends a page would take the
// next page's heading as its last words. Readers drop those lines before
// they gather a row's text.
import { STATEMENT_DATE } from "./casPatterns";
import { pageStartsOf, type StatementLines } from "./statementLines";

const pageNumber = /\bPage\s*\d+\s*(?:of|\/)\s*\d+\b|^Page\s*\d+$/i;
// How far from a page's top and bottom its furniture stands.
const TOP_LINES = 5;
const BOTTOM_LINES = 3;
// The first page's heading may come back on later pages joined into one
// running line; a line this long inside it is enough to know it again.
const HEADING_PART = 12;
// Rows (a holding, a dated entry, anything with figures) are never furniture,
// even when two of them read alike.
const rowLike = new RegExp(String.raw`^(?:IN[A-Z0-9]{10}|${STATEMENT_DATE})\b|\d\.\d`);

const normalised = (line: string) => line.replace(/\s+/g, " ").trim();

type Edges = { top: number[]; bottom: number[] };

/** The lines at each page's top and bottom that could be furniture, by page. */
function pageEdges(texts: readonly string[], starts: readonly number[], candidate: (i: number) => boolean): Edges[] {
  return starts.map((start, page) => {
    const end = page + 1 < starts.length ? starts[page + 1] : texts.length;
    const lines: number[] = [];
    for (let i = start; i < end; i++) if (texts[i] && !pageNumber.test(texts[i])) lines.push(i);
    const top = lines.slice(0, TOP_LINES);
    const bottom = lines.slice(Math.max(top.length, lines.length - BOTTOM_LINES));
    return { top: top.filter(candidate), bottom: bottom.filter(candidate) };
  });
}

/** The texts that stand at the top of two or more pages, or at the bottom of two or more. */
function repeatedAtEdges(texts: readonly string[], edges: readonly Edges[]): Set<string> {
  const repeated = new Set<string>();
  for (const side of ["top", "bottom"] as const) {
    const pages = new Map<string, Set<number>>();
    edges.forEach((edge, page) => {
      for (const i of edge[side]) pages.set(texts[i], (pages.get(texts[i]) ?? new Set()).add(page));
    });
    for (const [text, on] of pages) if (on.size > 1) repeated.add(text);
  }
  return repeated;
}

/**
 * The lines without page numbers and without the furniture at the pages'
 * edges: a line that stands at the top of two or more pages or at the
 * bottom of two or more, and a later page's top line made of the first
 * page's heading. A row never is furniture, nor a line `keep` holds (a
 * reader's own headings, which a table continued over pages prints again).
 * Lines not read as pages lose their page numbers only.
 */
export function withoutPageFurniture(lines: readonly string[] | StatementLines, keep: (line: string) => boolean = () => false): string[] {
  const texts = lines.map(normalised);
  const candidate = (i: number) => !rowLike.test(texts[i]) && !keep(texts[i]);
  const edges = pageEdges(texts, pageStartsOf(lines), candidate);
  const repeated = repeatedAtEdges(texts, edges);
  const heading = (edges[0]?.top ?? []).map((i) => texts[i]).filter((text) => text.length >= HEADING_PART);
  const furniture = new Set<number>();
  edges.forEach((edge, page) => {
    for (const i of [...edge.top, ...edge.bottom]) if (repeated.has(texts[i])) furniture.add(i);
    if (page > 0) for (const i of edge.top) if (heading.some((part) => texts[i].includes(part))) furniture.add(i);
  });
  return lines.filter((_, i) => !pageNumber.test(texts[i]) && !furniture.has(i));
}
