#pragma once
#include "shell/shell_context.hpp"

namespace tessera::shell {

// Offers the page "shell.updater.check" and "shell.updater.install"; both answer at once and
// report through the updater's host events, delivered on the window's thread.
void register_updater_capabilities(ShellContext& context);

}  // namespace tessera::shell
