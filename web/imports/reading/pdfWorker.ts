// PDF.js parses in a module worker that the build ships beside the bundle
// under a fixed name (the native shell embeds it by that name).
import { loadPdfJs } from "./pdfjs";

// Kept out of a literal `new URL("…", import.meta.url)` so that the bundler
// leaves it alone: the file is emitted by the build, not imported.
const PDF_WORKER_PATH = "/assets/pdf.worker.min.mjs";

let starting: Promise<void> | undefined;

/**
 * Points PDF.js at its worker on the first call; later calls only wait for
 * that. Where there are no web workers (Node under the test runner) PDF.js
 * runs its own in-process worker instead.
 */
export function startPdfWorker(): Promise<void> {
  starting ??= loadPdfJs().then(({ GlobalWorkerOptions }) => {
    if (typeof Worker === "undefined") return;
    GlobalWorkerOptions.workerPort = new Worker(new URL(PDF_WORKER_PATH, import.meta.url), { type: "module" });
  });
  return starting;
}
