#pragma once
#include <glib.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

// Shows, restores and focuses the main window (each step's failure is ignored). False when
// there is no main window.
bool bring_window_forward(ShellContext& context, guint32 timestamp);

// What every outside way in (X11 key grab, shortcut portal, the bus action) does: show,
// restore and focus the main window, then ask the page for a quick add. Until the page has
// started listening the request is kept and handed over when it asks for it.
void quick_add_from_outside(ShellContext& context, guint32 timestamp);

// "shell.quickAdd.takeEarly": the page, once listening, collects a request that came before.
void register_quick_add_capabilities(ShellContext& context);

}  // namespace tessera::shell
