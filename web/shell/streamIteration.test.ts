import { describe, expect, it } from "vitest";
import { installStreamIteration } from "./streamIteration";

// A stream class shaped like JavaScriptCore's: a reader, but no async iterator.
function fakeStreamClass() {
  const log: string[] = [];
  class FakeStream {
    constructor(private chunks: unknown[]) {}
    getReader() {
      const chunks = [...this.chunks];
      log.push("locked");
      return {
        read: async () => (chunks.length ? { done: false, value: chunks.shift() } : { done: true, value: undefined }),
        releaseLock: () => log.push("released"),
      };
    }
  }
  return { FakeStream, log };
}

async function collect(iterable: AsyncIterable<unknown>, limit = Infinity): Promise<unknown[]> {
  const seen: unknown[] = [];
  for await (const chunk of iterable) {
    seen.push(chunk);
    if (seen.length >= limit) break;
  }
  return seen;
}

describe("installStreamIteration", () => {
  it("reads every chunk in order and releases the reader at the end", async () => {
    const { FakeStream, log } = fakeStreamClass();
    expect(installStreamIteration(FakeStream)).toBe(true);
    const stream = new FakeStream(["a", "b", "c"]) as unknown as AsyncIterable<unknown>;
    expect(await collect(stream)).toEqual(["a", "b", "c"]);
    expect(log).toEqual(["locked", "released"]);
  });

  it("releases the reader when the loop stops early", async () => {
    const { FakeStream, log } = fakeStreamClass();
    installStreamIteration(FakeStream);
    const stream = new FakeStream([1, 2, 3]) as unknown as AsyncIterable<unknown>;
    expect(await collect(stream, 1)).toEqual([1]);
    expect(log).toEqual(["locked", "released"]);
  });

  it("gives `values` the same iteration", async () => {
    const { FakeStream } = fakeStreamClass();
    installStreamIteration(FakeStream);
    const stream = new FakeStream(["x"]) as unknown as { values(): AsyncIterable<unknown> };
    expect(await collect(stream.values())).toEqual(["x"]);
  });

  it("leaves a stream that can already be iterated alone", () => {
    const before = (ReadableStream.prototype as unknown as Record<symbol, unknown>)[Symbol.asyncIterator];
    expect(installStreamIteration(ReadableStream)).toBe(false);
    expect((ReadableStream.prototype as unknown as Record<symbol, unknown>)[Symbol.asyncIterator]).toBe(before);
  });
});
