#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

inline constexpr const char* window_resized_event = "tessera://window-resized";

// The frameless window from the configuration, holding the view. It reports size and
// maximised changes to the page and closes when the view asks to (WebDriver's deleteSession).
GtkWindow* create_main_window(ShellContext& context, WebKitWebView* view);

void show_main_window(const ShellContext& context, GtkWindow* window);

}  // namespace tessera::shell
