/*
 * Brings together the functions that connect page requests to the desktop. register_capabilities
 * runs them all, and run_shell calls it before the page is loaded; handlers may keep a reference
 * to the context, so it has to outlive them.
 */
#pragma once
#include "shell/shell_context.hpp"

namespace tessera::shell {

// Each registers its "shell.*" requests with the dispatcher.
void register_window_capabilities(ShellContext& context);
void register_clipboard_capabilities(ShellContext& context);
void register_secret_clipboard_capabilities(ShellContext& context);
void register_dialog_capabilities(ShellContext& context);
void register_file_capabilities(ShellContext& context);
void register_opener_capabilities(ShellContext& context);
// Also registers the version query, `shell.app.version`.
void register_process_capabilities(ShellContext& context);
void register_http_capabilities(ShellContext& context);
// Defined next to the process handlers, in process.cpp.
void register_event_capabilities(ShellContext& context);

// The updater's requests are not included; run_shell registers those separately.
inline void register_capabilities(ShellContext& context) {
    register_window_capabilities(context);
    register_clipboard_capabilities(context);
    register_secret_clipboard_capabilities(context);
    register_dialog_capabilities(context);
    register_file_capabilities(context);
    register_opener_capabilities(context);
    register_process_capabilities(context);
    register_http_capabilities(context);
    register_event_capabilities(context);
}

// A string member of the request's arguments, or a failure naming it.
Result<std::string> string_member(const commands::Json& args, const char* name, const char* capability);

}  // namespace tessera::shell
