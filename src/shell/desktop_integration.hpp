#pragma once
#include "shell/shell_context.hpp"

namespace tessera::shell {

// The start-up hook of the shipped program: the global quick-add key, the quick-add action on
// the session bus and the desktop's dark style.
void integrate_with_desktop(ShellContext& context);

}  // namespace tessera::shell
