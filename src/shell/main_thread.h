// The one way for other threads to reach GTK: every piece of work that must
// touch the window, the web view or a reply to the page goes through here.
#pragma once

#include <functional>

namespace corvane {

// Runs `work` on the GTK main loop: at once when called on the main thread,
// otherwise at the loop's next turn. Work posted after the loop has ended is
// dropped unrun.
void post_to_main(std::function<void()> work);

}  // namespace corvane
