#pragma once
#include <string_view>

#include "commands/dispatcher.hpp"
#include "shell/shell_context.hpp"

namespace tessera::shell {

// Delivers a host event to the page's event bus. Dropped while the view shows anything
// but our own page.
void emit_host_event(const ShellContext& context, std::string_view name, const commands::Json& payload);

}  // namespace tessera::shell
