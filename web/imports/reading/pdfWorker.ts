// PDF.js parses in module workers that the build ships beside the bundle
// under a fixed name (the native shell embeds it by that name). A long
// statement's pages are shared among a few of them, so they are kept once
// started.
import type { PDFWorker } from "pdfjs-dist";
import { loadPdfJs } from "./pdfjs";

// Kept out of a literal `new URL("…", import.meta.url)` so that the bundler
// leaves it alone: the file is emitted by the build, not imported.
const PDF_WORKER_PATH = "/assets/pdf.worker.min.mjs";

/** How many workers one statement may use: one core is left to the page, and past four the opening of each copy costs more than it saves. */
export const PDF_WORKERS = Math.min(4, Math.max(1, (globalThis.navigator?.hardwareConcurrency ?? 2) - 1));

const started: Promise<PDFWorker>[] = [];

/**
 * The first `count` workers, each started on its first need. Where there
 * are no web workers (Node under the test runner) each is PDF.js's own
 * in-process stand-in.
 */
export function pdfWorkers(count: number): Promise<PDFWorker[]> {
  while (started.length < count) {
    started.push(
      loadPdfJs().then(({ PDFWorker }) =>
        PDFWorker.create({
          // Statements are read for their text; a missing font is no news to the user.
          verbosity: 0,
          ...(typeof Worker === "undefined" ? {} : { port: new Worker(new URL(PDF_WORKER_PATH, import.meta.url), { type: "module" }) }),
        }),
      ),
    );
  }
  return Promise.all(started.slice(0, count));
}
