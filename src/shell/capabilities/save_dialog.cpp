/*
 * Shows the native save dialog and answers with the chosen path, or null when the user cancels.
 * The handler returns as soon as the dialog is up; a PendingDialog keeps the reply and the dialog
 * until on_response answers and frees both. An accepted path is also recorded in the context's
 * granted_paths, so the choice outlasts the request.
 */
#include <filesystem>
#include <string>

#include "shell/capabilities/capabilities.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

// Allocated per request and deleted by on_response; the context is only referenced and must
// outlive the dialog.
struct PendingDialog {
    ShellContext& context;
    Reply reply;
    GtkFileChooserNative* dialog;
};

// Uses the first filter and ignores the rest: extensions `txt` and `md` become the patterns
// `*.txt` and `*.md` in one filter. Parts of the wrong type are skipped without failing the
// request.
void add_filter(GtkFileChooser* chooser, const Json& filters) {
    if (!filters.is_array() || filters.empty() || !filters[0].is_object()) return;
    const Json& first = filters[0];
    GtkFileFilter* filter = gtk_file_filter_new();
    if (first.contains("name") && first["name"].is_string())
        gtk_file_filter_set_name(filter, first["name"].get<std::string>().c_str());
    if (first.contains("extensions") && first["extensions"].is_array())
        for (const auto& extension : first["extensions"])
            if (extension.is_string()) gtk_file_filter_add_pattern(filter, ("*." + extension.get<std::string>()).c_str());
    // The chooser takes over the filter's floating reference, so there is nothing to release here.
    gtk_file_chooser_add_filter(chooser, filter);
}

void on_response(GtkNativeDialog*, gint response, gpointer data) {
    auto* pending = static_cast<PendingDialog*>(data);
    // Stays null on a cancel, and also when the choice has no local file name or cannot be
    // normalised.
    Json answer = nullptr;
    if (response == GTK_RESPONSE_ACCEPT) {
        gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(pending->dialog));
        if (chosen) {
            if (auto path = normalise_path(chosen)) {
                // The same normalised path is recorded and returned, so the text the page gets
                // matches the entry in granted_paths.
                pending->context.granted_paths.insert(path.value());
                answer = path.value().string();
            }
            g_free(chosen);
        }
    }
    pending->reply(answer);
    // A native chooser is not owned by its parent window, so the reference from its creation has
    // to be dropped here.
    g_object_unref(pending->dialog);
    delete pending;
}

}  // namespace

void register_dialog_capabilities(ShellContext& context) {
    context.dispatcher.register_handler("shell.dialog.save", [&context](const Json& args, Reply reply) {
        GtkWindow* parent = context.window(context.config.window.label);
        GtkFileChooserNative* dialog =
            gtk_file_chooser_native_new(nullptr, parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        if (args.contains("defaultPath") && args["defaultPath"].is_string()) {
            std::filesystem::path suggested(args["defaultPath"].get<std::string>());
            // `/home/u/notes.txt` opens the dialog in `/home/u` with `notes.txt` filled in. A
            // relative `docs/notes.txt` has no dependable folder, so only its name is used.
            if (suggested.has_parent_path() && suggested.is_absolute())
                gtk_file_chooser_set_current_folder(chooser, suggested.parent_path().c_str());
            if (suggested.has_filename()) gtk_file_chooser_set_current_name(chooser, suggested.filename().c_str());
        }
        if (args.contains("filters")) add_filter(chooser, args["filters"]);
        auto* pending = new PendingDialog{context, std::move(reply), dialog};
        g_signal_connect(dialog, "response", G_CALLBACK(on_response), pending);
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
    });
}

}  // namespace tessera::shell
