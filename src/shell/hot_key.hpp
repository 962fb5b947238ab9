#pragma once

namespace tessera::shell {

struct ShellContext;

inline constexpr const char* quick_add_accelerator = "CmdOrCtrl+Shift+L";
inline constexpr const char* quick_add_event = "ombrel://global-add-link";

// Registers the system-wide quick-add key: an X11 key grab, and where that cannot be had
// (Wayland, or the combination taken) the desktop's GlobalShortcuts portal. Never fails
// start-up: when neither works the refusal is reported on the standard error stream and the
// program carries on without it. "shell.globalShortcut.registered" tells the page the outcome.
void register_global_hot_key(ShellContext& context);

}  // namespace tessera::shell
