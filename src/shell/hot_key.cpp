#include "shell/hot_key.hpp"

#include <gdk/gdkx.h>
#include <keybinder.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "shell/portal_global_shortcuts.hpp"
#include "shell/quick_add.hpp"
#include "shell/shell_context.hpp"

namespace tessera::shell {

namespace {

// keybinder's spelling of CmdOrCtrl+Shift+L on this platform.
constexpr const char* keystring = "<Ctrl><Shift>L";
// The same combination in the shortcut portal's notation (modifiers, then an XKB key name).
constexpr const char* portal_trigger = "CTRL+SHIFT+l";

// Known once the registration has settled; page requests asked before then wait for it.
std::optional<bool> registered;
std::vector<commands::Reply> waiting_for_outcome;

void settle(bool outcome) {
    registered = outcome;
    for (auto& reply : waiting_for_outcome) reply(commands::Json(outcome));
    waiting_for_outcome.clear();
}

void on_key_pressed(const char*, gpointer data) {
    quick_add_from_outside(*static_cast<ShellContext*>(data), keybinder_get_current_event_time());
}

void report_unavailable(const std::string& reason) {
    std::fprintf(stderr, "Global shortcut %s, unavailable (in-app shortcuts still work): %s\n", quick_add_accelerator,
                 reason.c_str());
    std::fflush(stderr);
    settle(false);
}

// Empty when the key is grabbed, otherwise why not.
std::string grab_on_x11(ShellContext& context) {
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default()) || !keybinder_supported())
        return "global shortcuts need an X11 display";
    keybinder_init();
    // Cooked accelerators grab <Ctrl><Shift>L but never deliver the press.
    keybinder_set_use_cooked_accelerators(FALSE);
    keybinder_unbind_all(keystring);
    if (!keybinder_bind(keystring, on_key_pressed, &context))
        return "the key combination is already taken by another program";
    return {};
}

void bind_through_portal(ShellContext& context, const std::string& x11_failure) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_error_free(error);
        return report_unavailable(x11_failure);
    }
    PortalShortcut shortcut{"quick-add", "Quick add a link from the clipboard", portal_trigger};
    bind_portal_shortcut(
        bus, shortcut,
        [x11_failure](const PortalBindOutcome& outcome) {
            if (outcome.failure.empty()) return settle(true);
            // Where the session offers no portal, the X11 reason is the one that explains.
            report_unavailable(outcome.unavailable ? x11_failure : "the desktop's shortcut portal: " + outcome.failure);
        },
        [&context] { quick_add_from_outside(context, GDK_CURRENT_TIME); });
}

}  // namespace

void register_global_hot_key(ShellContext& context) {
    context.dispatcher.register_handler("shell.globalShortcut.registered", [](const commands::Json&, commands::Reply reply) {
        if (registered) return reply(commands::Json(*registered));
        waiting_for_outcome.push_back(std::move(reply));
    });
    std::string x11_failure = grab_on_x11(context);
    if (x11_failure.empty()) return settle(true);
    bind_through_portal(context, x11_failure);
}

}  // namespace tessera::shell
