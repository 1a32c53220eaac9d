// WebKit's JavaScriptCore cannot iterate a ReadableStream with `for await`;
// PDF.js's text extraction does exactly that. This gives the prototype the
// standard async iterator (and `values`) where it is missing.

type IterableStreamPrototype = {
  values?: (options?: { preventCancel?: boolean }) => AsyncIterableIterator<unknown>;
  [Symbol.asyncIterator]?: (options?: { preventCancel?: boolean }) => AsyncIterableIterator<unknown>;
};

async function* readChunks(stream: ReadableStream<unknown>): AsyncGenerator<unknown, void, undefined> {
  const reader = stream.getReader();
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      yield value;
    }
  } finally {
    reader.releaseLock();
  }
}

/** Installs the iterator on `Stream.prototype` unless it has one; answers whether it did. */
export function installStreamIteration(Stream: { prototype: unknown } | undefined = globalThis.ReadableStream): boolean {
  if (!Stream) return false;
  const prototype = Stream.prototype as IterableStreamPrototype;
  if (typeof prototype[Symbol.asyncIterator] === "function") return false;
  const values = function (this: ReadableStream<unknown>) {
    return readChunks(this);
  };
  Object.defineProperty(prototype, "values", { value: values, writable: true, configurable: true });
  Object.defineProperty(prototype, Symbol.asyncIterator, { value: values, writable: true, configurable: true });
  return true;
}
