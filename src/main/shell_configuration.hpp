#pragma once
#include "shell/shell_config.hpp"

namespace tessera {

// The constant shell configuration: identity, the "main" window, policy and scopes.
shell::ShellConfig shell_configuration();

}  // namespace tessera
