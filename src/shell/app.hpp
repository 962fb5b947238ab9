#pragma once
#include <functional>

#include "commands/dispatcher.hpp"
#include "core/result.hpp"
#include "shell/shell_config.hpp"

namespace tessera::shell {

struct ShellContext;
using StartupHook = std::function<void(ShellContext&)>;

// Creates the window from the configuration with the dispatcher answering every page request,
// runs the start-up hook once, and runs the event loop until the window closes. Fails only
// when the shell itself cannot be built.
Result<void> run_shell(const ShellConfig& config, commands::Dispatcher& dispatcher, const StartupHook& on_started,
                       int argc, char** argv);

}  // namespace tessera::shell
