#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "commands/dispatcher.hpp"
#include "core/serial_worker.hpp"
#include "shell/logic/document_pieces.hpp"
#include "shell/logic/file_scope.hpp"
#include "shell/logic/http_scope.hpp"
#include "shell/logic/page_origin.hpp"
#include "shell/logic/read_ahead.hpp"
#include "shell/shell_config.hpp"
#include "storage/documents.hpp"

namespace tessera::shell {

inline constexpr const char* page_base_uri = "tessera://app";
inline constexpr const char* image_scheme = "asset";
inline constexpr const char* refused_sender = "request refused: it does not come from the application page";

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
    // A close of the window waits for the page to finish its saves: set once the page asked for
    // the close itself, or did not answer in time; `close_asked` while the page is being asked.
    bool page_let_go = false;
    bool close_asked = false;
    // Documents written in pieces, each piece written as it comes on the host worker (and only
    // touched there).
    DocumentPieces document_pieces{[this](const std::string& cmd) { return dispatcher.begin_document_upload(cmd); }};
    // The workspace read on a thread of its own before the page asks for it; host requests
    // take its answer or wait for its end.
    ReadAhead read_ahead{storage::app_data_stamp};

    // Runs the host commands off the window's thread. Last member: it is destroyed first and
    // finishes the queued requests while everything else is still there.
    SerialWorker host_worker;

    // Requests are heard only from our view while it shows our own page (the main frame's
    // address, parsed: scheme, host, no port, no user information).
    bool shows_our_page(WebKitWebView* sender) const {
        const char* uri = sender && sender == view ? webkit_web_view_get_uri(view) : nullptr;
        return uri && is_page_origin(uri, page_origin);
    }

    GtkWindow* window(const std::string& label) const {
        auto found = windows.find(label);
        return found == windows.end() ? nullptr : found->second;
    }
};

}  // namespace tessera::shell
