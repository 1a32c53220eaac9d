// PDF.js is loaded on first use, not when this folder is imported: its
// browser build needs browser APIs at load, and the readers beside it are
// used in plain Node too. The page's bundle still holds it inline.
export type PdfJs = typeof import("pdfjs-dist");

let loading: Promise<PdfJs> | undefined;

export function loadPdfJs(): Promise<PdfJs> {
  loading ??= import("pdfjs-dist");
  return loading;
}
