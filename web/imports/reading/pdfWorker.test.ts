import { afterEach, expect, test, vi } from "vitest";

vi.mock("pdfjs-dist", () => import("pdfjs-dist/legacy/build/pdf.mjs"));

afterEach(() => {
  vi.unstubAllGlobals();
  vi.resetModules();
});

test("workers start from the shipped file as modules, each once, and are kept for later reads", async () => {
  const started: { url: URL; options: WorkerOptions }[] = [];
  class FakeWorker extends EventTarget {
    constructor(url: URL, options: WorkerOptions) {
      super();
      started.push({ url, options });
    }
    postMessage() {}
    terminate() {}
  }
  vi.stubGlobal("Worker", FakeWorker);
  const { pdfWorkers } = await import("./pdfWorker");
  const [first] = await pdfWorkers(1);
  const three = await pdfWorkers(3);
  expect(await pdfWorkers(2)).toEqual(three.slice(0, 2));
  expect(three[0]).toBe(first);
  expect(new Set(three.map((worker) => worker.port)).size).toBe(3);
  expect(started).toHaveLength(3);
  expect(started.map(({ url }) => url.pathname)).toEqual(Array(3).fill("/assets/pdf.worker.min.mjs"));
  expect(started.map(({ options }) => options)).toEqual(Array(3).fill({ type: "module" }));
});

test("without web workers each is PDF.js's in-process stand-in", async () => {
  vi.stubGlobal("Worker", undefined);
  const { pdfWorkers } = await import("./pdfWorker");
  const workers = await pdfWorkers(2);
  await Promise.all(workers.map((worker) => worker.promise));
  expect(workers[0]).not.toBe(workers[1]);
});
