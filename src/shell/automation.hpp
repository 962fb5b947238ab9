#pragma once
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

// WebDriver hooks, compiled only into test builds; the shipped program reads no arguments.
bool automation_requested(int argc, char** argv);
void allow_automation(WebKitWebContext* web_context, ShellContext& context);

}  // namespace tessera::shell
