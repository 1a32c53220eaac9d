// The text lines of a PDF statement, read on this computer with PDF.js. A
// long statement's pages are read on several workers at once, each with
// its own copy of the document, taking the next unread page as it frees.
import type { PDFDocumentLoadingTask, PDFDocumentProxy, PDFWorker } from "pdfjs-dist";
import { formatNumber } from "../../format";
import { linesFromTextItems, type PositionedText } from "./pdfLines";
import { loadPdfJs } from "./pdfjs";
import { PdfPasswordError } from "./pdfPasswordError";
import { PDF_WORKERS, pdfWorkers } from "./pdfWorker";
import { linesOfPages, type StatementLines } from "./statementLines";

export const NOT_A_PDF = "This file isn't a readable PDF. Statements are read from the file as it was downloaded: a PDF, a CSV or a spreadsheet.";

export const UNREADABLE_PDF =
  "This PDF couldn't be read to the end: it is damaged or built in a way the statement reader doesn't follow. Download the statement again and import the new file.";

/** More pages than any statement: the longest family statements run to a few hundred. */
export const MOST_PAGES = 1000;

export const tooManyPages = (pages: number) =>
  `This PDF has ${formatNumber(pages)} pages, more than any statement (up to ${formatNumber(MOST_PAGES)} are read). Check that it is the statement you downloaded.`;

// A second worker pays for opening its own copy of the document; below this
// many pages a worker's share is too small to be worth it.
const PAGES_PER_WORKER = 12;

// Pages asked of one worker before the first answers: the worker reads the
// next while the page turns the last into lines.
const PAGES_IN_FLIGHT = 3;

export type PdfReadOptions = {
  /** Stops the read: it rejects with the signal's reason, and the workers drop the document. */
  signal?: AbortSignal;
  /** The most workers to share the pages among. */
  workers?: number;
};

const errorName = (error: unknown) => (typeof error === "object" && error !== null ? (error as { name?: unknown }).name : undefined);

// PDF.js's own sentences ("Invalid PDF structure.", "Maximum call stack size
// exceeded") name nothing the user can act on.
const unreadable = (error: unknown) => new Error(errorName(error) === "InvalidPDFException" ? NOT_A_PDF : UNREADABLE_PDF);

async function pageItems(document: PDFDocumentProxy, pageNumber: number): Promise<PositionedText[]> {
  const page = await document.getPage(pageNumber).catch((error: unknown) => Promise.reject(unreadable(error)));
  try {
    const items: PositionedText[] = [];
    // Read with a reader rather than `for await`, which WebKit's streams lack.
    const reader = page.streamTextContent().getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      for (const item of value.items) if ("str" in item) items.push(item);
    }
    return items;
  } catch (error) {
    throw unreadable(error);
  } finally {
    page.cleanup();
  }
}

async function openDocument(bytes: Uint8Array, worker: PDFWorker, password: string | undefined, tasks: PDFDocumentLoadingTask[]) {
  const { getDocument, PasswordResponses } = await loadPdfJs();
  // Each worker takes its own copy of the bytes; the caller keeps theirs.
  // Statements are outside input: nothing in them may be compiled into code.
  const task = getDocument({ data: bytes.slice(), worker, ...(password ? { password } : {}), isEvalSupported: false, verbosity: 0 });
  tasks.push(task);
  try {
    return await task.promise;
  } catch (error) {
    if (errorName(error) === "PasswordException") throw new PdfPasswordError((error as { code: number }).code === PasswordResponses.INCORRECT_PASSWORD);
    throw unreadable(error);
  }
}

/** Reads pages off the shared queue into `pages` until it is empty. */
async function readQueue(document: PDFDocumentProxy, nextPage: () => number | null, pages: string[][]) {
  const reading = (pageNumber: number | null) => {
    if (pageNumber === null) return null;
    const items = pageItems(document, pageNumber);
    // A page read ahead may fail before its turn; its failure is met then.
    items.catch(() => {});
    return { pageNumber, items };
  };
  const inFlight = Array.from({ length: PAGES_IN_FLIGHT }, () => reading(nextPage()));
  for (let slot = inFlight.shift(); slot; slot = inFlight.shift()) {
    const items = await slot.items;
    pages[slot.pageNumber - 1] = linesFromTextItems(items);
    inFlight.push(reading(nextPage()));
  }
}

/**
 * Every visual line of every page, in page order, knowing where each page
 * begins. Throws `PdfPasswordError` when the PDF is locked (`wrong` when the
 * given password was refused), `NOT_A_PDF` for bytes that are no PDF,
 * `tooManyPages` past `MOST_PAGES`, `UNREADABLE_PDF` for any other failure
 * of PDF.js, and the signal's reason once it is aborted.
 */
export async function pdfTextLines(bytes: Uint8Array | ArrayBuffer, password?: string, options: PdfReadOptions = {}): Promise<StatementLines> {
  const { signal } = options;
  signal?.throwIfAborted();
  const data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  const tasks: PDFDocumentLoadingTask[] = [];
  const read = async () => {
    const [first] = await pdfWorkers(1);
    const document = await openDocument(data, first, password, tasks);
    const count = document.numPages;
    if (count > MOST_PAGES) throw new Error(tooManyPages(count));
    const pages: string[][] = new Array(count);
    let next = 1;
    const nextPage = () => (next <= count && !signal?.aborted ? next++ : null);
    const helpers = Math.min((options.workers ?? PDF_WORKERS) - 1, Math.floor(count / PAGES_PER_WORKER) - 1);
    const others = helpers > 0 ? (await pdfWorkers(helpers + 1)).slice(1) : [];
    await Promise.all([
      readQueue(document, nextPage, pages),
      ...others.map(async (worker) => readQueue(await openDocument(data, worker, password, tasks), nextPage, pages)),
    ]);
    return linesOfPages(pages);
  };
  const reading = read();
  // Once the race is decided the loser's end is of no interest; a read cut
  // off by the abort fails as its document is dropped.
  reading.catch(() => {});
  try {
    if (!signal) return await reading;
    const aborted = new Promise<never>((_, reject) => signal.addEventListener("abort", () => reject(signal.reason), { once: true }));
    return await Promise.race([reading, aborted]);
  } finally {
    await Promise.all(tasks.map((task) => task.destroy().catch(() => {})));
  }
}
