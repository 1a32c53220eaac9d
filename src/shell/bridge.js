// The page's bridge to the native side, installed by the desktop shell before
// any script of the page runs. Each call posts one JSON text to the "ipc"
// message handler and gets one JSON text back: {"ok": value} resolves the
// call, {"error": text} rejects it with that text. The shell puts a key of
// its own in this script and takes only messages that start with it: other
// frames can reach the handler, but not the key.
(() => {
  "use strict";
  const handler = window.webkit.messageHandlers.ipc;
  const key = "@BRIDGE_KEY@";
  const call = (message) =>
    handler.postMessage(key + JSON.stringify(message)).then((text) => {
      const reply = JSON.parse(text);
      if ("error" in reply) throw reply.error;
      return reply.ok;
    });
  Object.defineProperty(window, "__CORVANE__", {
    value: Object.freeze({
      invoke: (command, args = {}) => call({ kind: "invoke", cmd: command, args }),
      openDialog: (options = {}) => call({ kind: "openDialog", options }),
      saveDialog: (options = {}) => call({ kind: "saveDialog", options }),
    }),
  });
})();
