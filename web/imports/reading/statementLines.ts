// The text lines of a statement, with where each of its pages begins when
// the statement came as pages (a PDF): what an issuer prints at the top or
// bottom of every page is told apart by it.

export type StatementLines = string[] & { readonly pageStarts?: readonly number[] };

/** The pages' lines one after another, knowing where each page begins. */
export function linesOfPages(pages: readonly (readonly string[])[]): StatementLines {
  const lines: string[] = [];
  const pageStarts: number[] = [];
  for (const page of pages) {
    pageStarts.push(lines.length);
    // One by one: a page can hold more lines than a call takes arguments.
    for (const line of page) lines.push(line);
  }
  return Object.assign(lines, { pageStarts });
}

/** Where each page begins; lines not read as pages are one page. */
export const pageStartsOf = (lines: readonly string[] | StatementLines): readonly number[] =>
  ("pageStarts" in lines ? lines.pageStarts : undefined) ?? [0];
