#pragma once
#include "shell/shell_context.hpp"

namespace tessera::shell {

inline constexpr const char* quick_add_action = "quick-add";

// Owns the application identifier as a well-known name on the session bus and offers the
// org.freedesktop.Application interface there: Activate brings the window forward and the
// action "quick-add" does what the global key does. `tessera-quick-add` calls it, so any
// desktop's own keyboard settings can start a quick add. A name already owned by another
// Tessera is left to it.
void offer_quick_add_on_bus(ShellContext& context);

// The object path the interface lives at: the identifier with dots as slashes.
std::string application_object_path(const std::string& identifier);

}  // namespace tessera::shell
