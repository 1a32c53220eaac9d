// The text lines of a PDF statement, read on this computer with PDF.js.
import type { PDFDocumentProxy } from "pdfjs-dist";
import { linesFromTextItems, type PositionedText } from "./pdfLines";
import { loadPdfJs } from "./pdfjs";
import { PdfPasswordError } from "./pdfPasswordError";
import { startPdfWorker } from "./pdfWorker";
import { linesOfPages, type StatementLines } from "./statementLines";

export const NOT_A_PDF = "This file isn't a readable PDF. Statements are read from the file as it was downloaded: a PDF, a CSV or a spreadsheet.";

function isInvalidPdf(error: unknown): boolean {
  return typeof error === "object" && error !== null && (error as { name?: unknown }).name === "InvalidPDFException";
}

function isPasswordException(error: unknown): error is { code: number } {
  return typeof error === "object" && error !== null && (error as { name?: unknown }).name === "PasswordException";
}

async function pageItems(document: PDFDocumentProxy, pageNumber: number): Promise<PositionedText[]> {
  const page = await document.getPage(pageNumber);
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
  } finally {
    page.cleanup();
  }
}

/**
 * Every visual line of every page, in page order, knowing where each page
 * begins. Throws `PdfPasswordError` when the PDF is locked (`wrong` when the
 * given password was refused), `NOT_A_PDF` for bytes that are no PDF; any
 * other failure of PDF.js is passed on as it is.
 */
export async function pdfTextLines(bytes: Uint8Array | ArrayBuffer, password?: string): Promise<StatementLines> {
  await startPdfWorker();
  const { getDocument, PasswordResponses } = await loadPdfJs();
  // The bytes move to the worker; the caller keeps its own copy. Statements
  // are outside input: nothing in them may be compiled into code.
  const task = getDocument({
    data: bytes instanceof Uint8Array ? bytes.slice() : new Uint8Array(bytes.slice(0)),
    ...(password ? { password } : {}),
    isEvalSupported: false,
    verbosity: 0,
  });
  let document: PDFDocumentProxy;
  try {
    document = await task.promise;
  } catch (error) {
    await task.destroy().catch(() => {});
    if (isPasswordException(error)) throw new PdfPasswordError(error.code === PasswordResponses.INCORRECT_PASSWORD);
    // PDF.js's own sentences ("Invalid PDF structure.") name nothing the user can act on.
    if (isInvalidPdf(error)) throw new Error(NOT_A_PDF);
    throw error;
  }
  try {
    const pages: string[][] = [];
    for (let pageNumber = 1; pageNumber <= document.numPages; pageNumber++) pages.push(linesFromTextItems(await pageItems(document, pageNumber)));
    return linesOfPages(pages);
  } finally {
    await task.destroy();
  }
}
