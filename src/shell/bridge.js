// The page's bridge to the native side, installed by the desktop shell before
// any script of the page runs. Each call posts one JSON text to the "ipc"
// message handler and gets one JSON text back: {"ok": value} resolves the
// call, {"error": text} rejects it with that text.
//
// The shell puts a key of its own in this script and takes only messages
// that start with it: other frames can reach the handler, but not the key.
// So that no script of the page can see the key later either, everything a
// message passes through is taken here, before the page runs: the handler's
// postMessage bound to the handler (the prototype's method is writable),
// the encoder, the packing and the wiping.
//
// A text of up to WORDS_LIMIT bytes travels as [byte length, word, ...], its
// UTF-8 four bytes to a 32-bit little-endian word, both ways: the app's side wipes the
// lists, where a string would stay in its memory (see bridge_words.h), and
// this script wipes its own once sent or decoded. A longer text goes as it is.
(() => {
  "use strict";
  const WORDS_LIMIT = 16 * 1024;
  const callMethod = Function.prototype.call.bind(Function.prototype.call);
  const bind = (method, self) => callMethod(Function.prototype.bind, method, self);
  const handler = window.webkit.messageHandlers.ipc;
  const post = bind(handler.postMessage, handler);
  const encode = bind(TextEncoder.prototype.encode, new TextEncoder());
  const decode = bind(TextDecoder.prototype.decode, new TextDecoder());
  const typedArray = Object.getPrototypeOf(Uint8Array.prototype);
  const { fill: fillTyped, subarray } = typedArray;
  const byteLength = Object.getOwnPropertyDescriptor(typedArray, "byteLength").get;
  const bufferOf = Object.getOwnPropertyDescriptor(typedArray, "buffer").get;
  const { fill: fillList, slice } = Array.prototype;
  const { defineProperty, freeze } = Object;
  const { isArray } = Array;
  const { Int32Array: Words, Uint8Array: Bytes } = window;
  const { stringify, parse } = JSON;
  const then = Promise.prototype.then;
  const key = "@BRIDGE_KEY@";

  // The list for `text`, or the text itself past the limit. Built without a
  // lookup a page script could answer (an iterator, an inherited getter or
  // setter), since the text starts with the key.
  const packed = (text) => {
    const bytes = encode(text);
    const length = callMethod(byteLength, bytes);
    if (length > WORDS_LIMIT) {
      callMethod(fillTyped, bytes, 0);
      return text;
    }
    const count = 1 + ((length + 3) >> 2);
    const words = new Words(count);
    defineProperty(words, "length", { value: count });
    words[0] = length;
    // Little-endian, as the app's side reads the words' memory.
    for (let at = 0; at < length; at++) words[1 + (at >> 2)] |= bytes[at] << ((at & 3) * 8);
    callMethod(fillTyped, bytes, 0);
    const list = callMethod(slice, words);
    callMethod(fillTyped, words, 0);
    return list;
  };
  // The text of a reply, its list and every copy wiped.
  const unpacked = (reply) => {
    if (!isArray(reply)) return reply;
    const words = new Words(reply.length);
    for (let at = 0; at < reply.length; at++) words[at] = reply[at];
    callMethod(fillList, reply, 0);
    const all = new Bytes(callMethod(bufferOf, words));
    const text = decode(callMethod(subarray, all, 4, 4 + words[0]));
    callMethod(fillTyped, all, 0);
    return text;
  };

  const call = (message) => {
    const sent = packed(key + stringify(message));
    let reply;
    try {
      reply = post(sent);
    } finally {
      if (isArray(sent)) callMethod(fillList, sent, 0);
    }
    return callMethod(then, reply, (received) => {
      const answer = parse(unpacked(received));
      if ("error" in answer) throw answer.error;
      return answer.ok;
    });
  };
  defineProperty(window, "__CORVANE__", {
    value: freeze({
      invoke: (command, args = {}) => call({ kind: "invoke", cmd: command, args }),
      openDialog: (options = {}) => call({ kind: "openDialog", options }),
      saveDialog: (options = {}) => call({ kind: "saveDialog", options }),
    }),
  });
})();
