// The content security policy sent with every file of the page, by the
// desktop shell and the development host alike.
//
// Everything comes from the page's own origin. Images may also be data: and
// blob: URLs (document previews), styles may be inline (components set
// style attributes), fonts may be data: URLs, scripts may compile WebAssembly
// but never evaluate strings, and PDF.js may start its worker from a blob:.
// Connections go only to the page's own origin: in the desktop shell the IPC
// does not use the network at all, and the development host answers IPC on
// its own origin.
#pragma once

namespace corvane {

inline constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; "
    "img-src 'self' data: blob:; "
    "style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:; "
    "script-src 'self' 'wasm-unsafe-eval'; "
    "worker-src 'self' blob:; "
    "connect-src 'self'";

}  // namespace corvane
