// The window's menu bar (and its menus) in the page's theme: dark while the
// page's root element has the `dark` class, GTK's own look otherwise. Only
// the menus are restyled, not GTK's whole theme, because WebKit takes the
// page's `prefers-color-scheme` from that, and the page's "system" theme
// would then follow the menu bar instead of the desktop. Main thread only.
#pragma once

#include <webkit2/webkit2.h>

namespace corvane {

// Follows the theme of the top frame's page shown through `manager`, for as
// long as the manager exists.
void follow_page_theme(WebKitUserContentManager* manager);

}  // namespace corvane
