import { afterEach, expect, test, vi } from "vitest";

vi.mock("pdfjs-dist", () => import("pdfjs-dist/legacy/build/pdf.mjs"));

afterEach(async () => {
  const { GlobalWorkerOptions } = await import("pdfjs-dist");
  GlobalWorkerOptions.workerPort = null;
  vi.unstubAllGlobals();
  vi.resetModules();
});

test("the first call starts one module worker from the shipped file; later calls do nothing", async () => {
  const started: { url: URL; options: WorkerOptions }[] = [];
  class FakeWorker {
    constructor(url: URL, options: WorkerOptions) {
      started.push({ url, options });
    }
  }
  vi.stubGlobal("Worker", FakeWorker);
  const { startPdfWorker } = await import("./pdfWorker");
  const { GlobalWorkerOptions } = await import("pdfjs-dist");
  await startPdfWorker();
  await startPdfWorker();
  expect(started).toHaveLength(1);
  expect(started[0].url.pathname).toBe("/assets/pdf.worker.min.mjs");
  expect(started[0].options).toEqual({ type: "module" });
  expect(GlobalWorkerOptions.workerPort).toBeInstanceOf(FakeWorker);
});

test("without web workers PDF.js is left to its own in-process worker", async () => {
  vi.stubGlobal("Worker", undefined);
  const { startPdfWorker } = await import("./pdfWorker");
  const { GlobalWorkerOptions } = await import("pdfjs-dist");
  await startPdfWorker();
  expect(GlobalWorkerOptions.workerPort).toBeNull();
});
