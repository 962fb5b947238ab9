/*
 * Builds the GTK and WebKit shell and blocks in the main loop until the window is destroyed. A
 * single ShellContext, local to run_shell, carries the shared state; handlers and signal callbacks
 * refer to it, so it has to outlive the loop. The order of the steps matters: the rendering choice
 * is made before a view exists, request handlers and URI schemes are registered before the page
 * loads, and the view and window are stored in the context before the start-up hook sees it.
 */
#include "shell/app.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "shell/automation.hpp"
#include "shell/capabilities/capabilities.hpp"
#include "shell/document_bridge.hpp"
#include "shell/document_channel.hpp"
#include "shell/main_window.hpp"
#include "shell/logic/paint_mode.hpp"
#include "shell/navigation_policy.hpp"
#include "shell/request_channel.hpp"
#include "shell/schemes.hpp"
#include "shell/screen_lock.hpp"
#include "shell/shell_context.hpp"
#include "shell/updater_bridge.hpp"

namespace tessera::shell {

namespace {

// GLib answers null for a folder the user's setup does not define; that becomes an empty path.
std::filesystem::path special_folder(GUserDirectory which) {
    const char* folder = g_get_user_special_dir(which);
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// Supplies the values for the `$` placeholders in the configured scope. `$APPDATA` is the user
// data directory with the program's identifier appended, so it names this program's own folder and
// not the shared parent.
FileScope file_scope_for(const ShellConfig& config) {
    std::map<std::string, std::filesystem::path> folders{
        {"$APPDATA", std::filesystem::path(g_get_user_data_dir()) / config.identity.identifier},
        {"$DOWNLOAD", special_folder(G_USER_DIRECTORY_DOWNLOAD)},
        {"$DESKTOP", special_folder(G_USER_DIRECTORY_DESKTOP)},
        {"$HOME", std::filesystem::path(g_get_home_dir())},
        {"$DOCUMENT", special_folder(G_USER_DIRECTORY_DOCUMENTS)},
    };
    return FileScope::expand(config.file_scope, folders);
}

// Keeps an unset variable (nullopt) apart from one set to an empty string.
std::optional<std::string> environment_value(const char* name) {
    const char* value = g_getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Read by the web process WebKit starts, so it is set before any view exists.
void choose_paint_mode() {
    const PaintEnvironment environment{environment_value(webkit_cpu_rendering_variable),
                                       environment_value("LIBGL_ALWAYS_SOFTWARE"), has_gpu_render_node("/dev/dri")};
    // FALSE means do not overwrite, so a value the user has already set stays in force.
    if (should_paint_on_cpu(environment)) g_setenv(webkit_cpu_rendering_variable, "1", FALSE);
}

// The context, content manager and automation flag are construct-only properties of a web view,
// which is why they all go into g_object_new and cannot be set afterwards.
WebKitWebView* create_view(ShellContext& context, WebKitWebContext* web_context) {
    WebKitUserContentManager* content_manager = webkit_user_content_manager_new();
    attach_request_channel(content_manager, context);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager",
                                              content_manager, "is-controlled-by-automation", context.automation, nullptr));
    // The view holds its own reference, so the manager now lives as long as the view does.
    g_object_unref(content_manager);
#if TESSERA_TEST_HOOKS
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(view), TRUE);
#endif
    confine_navigation(view);
    return view;
}

}  // namespace

Result<void> run_shell(const ShellConfig& config, commands::Dispatcher& dispatcher, const StartupHook& on_started,
                       int argc, char** argv) {
    g_set_prgname(config.identity.identifier.c_str());
    g_set_application_name(config.identity.product_name.c_str());
    // The program takes no arguments: GTK must not honour --display, --gtk-module and the like.
    if (!gtk_init_check(nullptr, nullptr)) return fail("cannot open the display");

    choose_paint_mode();
    ShellContext context(config, dispatcher, file_scope_for(config));
    // Must be set before create_view, which reads it while constructing the view.
    context.automation = automation_requested(argc, argv);
    register_capabilities(context);
    register_updater_capabilities(context);

    WebKitWebContext* web_context = webkit_web_context_get_default();
    register_page_scheme(web_context, context);
    register_image_scheme(web_context);
    if (context.automation) allow_automation(web_context, context);
    // Kept because the read-ahead further down depends on whether the page bridge was loaded.
    const bool page_bridge = load_page_bridge(web_context);

    context.view = create_view(context, web_context);
    answer_page_bridge(context.view, context);
    report_ready_if_asked(context.view, argc, argv);
    GtkWindow* window = create_main_window(context, context.view);
    context.windows[config.window.label] = window;
    // This is what makes gtk_main return; without it the process would keep running with no
    // window.
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    read_app_data_ahead(context, page_read_of_app_data(page_bridge));
    webkit_web_view_load_uri(context.view, (std::string(page_base_uri) + config.window.content).c_str());
    show_main_window(context, window);
    watch_screen_lock(context);
    if (on_started) on_started(context);

    gtk_main();
    // The window's destruction ended the loop, so these pointers are stale; clearing them keeps
    // teardown code from following them.
    context.windows.clear();
    context.view = nullptr;
    return {};
}

}  // namespace tessera::shell
