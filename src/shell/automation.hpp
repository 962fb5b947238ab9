#pragma once
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

// WebDriver hooks, compiled only into test builds; the shipped program reads no arguments.
bool automation_requested(int argc, char** argv);
void allow_automation(WebKitWebContext* web_context, ShellContext& context);

// For the start-up benchmark: "--report-ready" prints "page ready" on standard output once the
// page has finished loading.
void report_ready_if_asked(WebKitWebView* view, int argc, char** argv);

}  // namespace tessera::shell
