#pragma once

namespace tessera::shell {

struct ShellContext;

inline constexpr const char* quick_add_accelerator = "CmdOrCtrl+Shift+L";
inline constexpr const char* quick_add_event = "ombrel://global-add-link";

// Registers the system-wide quick-add key. Never fails start-up: a refusal is reported on
// the standard error stream and the program carries on without it.
void register_global_hot_key(ShellContext& context);

}  // namespace tessera::shell
