#pragma once

namespace tessera::shell {

struct ShellContext;

inline constexpr const char* screen_locked_event = "tessera://screen-locked";

// Tells the page when the desktop locks the screen: the screen saver's ActiveChanged(true) on
// the session bus, and logind's Lock for this process's session on the system bus. A bus or
// session that is not there is passed over quietly.
void watch_screen_lock(ShellContext& context);

}  // namespace tessera::shell
