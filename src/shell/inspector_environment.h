// WebKit opens an inspector server, with no authentication, for any page of
// a process whose environment names an address for it
// (WEBKIT_INSPECTOR_SERVER, WEBKIT_INSPECTOR_HTTP_SERVER, ...): any local
// user could then read the unlocked ledger through the page.
#pragma once

namespace corvane {

// Removes every WEBKIT_INSPECTOR_* variable from the process's environment.
// Called before the web context exists, except when the window runs for
// automation: WebKitWebDriver reaches it through exactly that server.
void clear_inspector_environment();

}  // namespace corvane
