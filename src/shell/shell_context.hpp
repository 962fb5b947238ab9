#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "commands/dispatcher.hpp"
#include "shell/logic/file_scope.hpp"
#include "shell/logic/http_scope.hpp"
#include "shell/logic/page_origin.hpp"
#include "shell/shell_config.hpp"

namespace tessera::shell {

inline constexpr PageOrigin page_origin{"tessera", "app"};
inline constexpr const char* page_base_uri = "tessera://app";
inline constexpr const char* image_scheme = "asset";

// What the shell's parts share while the process runs (one instance, on the main thread).
struct ShellContext {
    ShellContext(const ShellConfig& config, commands::Dispatcher& dispatcher, FileScope file_scope)
        : config(config), dispatcher(dispatcher), file_scope(std::move(file_scope)), http_scope(config.http_scope) {}

    const ShellConfig& config;
    commands::Dispatcher& dispatcher;
    FileScope file_scope;
    HttpScope http_scope;
    // Paths the user just picked in the save dialog: each may be written once, even outside the scope.
    std::set<std::filesystem::path> granted_paths;
    std::map<std::string, GtkWindow*> windows;  // by label
    WebKitWebView* view = nullptr;
    bool automation = false;

    GtkWindow* window(const std::string& label) const {
        auto found = windows.find(label);
        return found == windows.end() ? nullptr : found->second;
    }
};

}  // namespace tessera::shell
