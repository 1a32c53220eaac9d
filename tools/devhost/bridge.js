// The page's bridge in the development host: the same window.__CORVANE__ the
// desktop shell installs, carried over HTTP to the host that served the page.
// The host writes its per-run token into this script when it serves it.
(() => {
  "use strict";
  const token = "@TOKEN@";
  const call = (path, body) =>
    fetch(path, {
      method: "POST",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
      body: JSON.stringify(body),
    })
      .then((response) => response.json())
      .then((reply) => {
        if ("error" in reply) throw reply.error;
        return reply.ok;
      });
  Object.defineProperty(window, "__CORVANE__", {
    value: Object.freeze({
      invoke: (command, args = {}) => call("/ipc", { cmd: command, args }),
      openDialog: (options = {}) => call("/dialog", { kind: "openDialog", options }),
      saveDialog: (options = {}) => call("/dialog", { kind: "saveDialog", options }),
    }),
  });
})();
