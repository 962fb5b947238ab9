#include "shell/hot_key.hpp"

#include <gdk/gdkx.h>
#include <keybinder.h>

#include <cstdio>

#include "shell/host_events.hpp"
#include "shell/shell_context.hpp"

namespace tessera::shell {

namespace {

// keybinder's spelling of CmdOrCtrl+Shift+L on this platform.
constexpr const char* keystring = "<Ctrl><Shift>L";

void on_pressed(const char*, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    GtkWindow* window = context.window(context.config.window.label);
    if (!window) return;
    gtk_widget_show(GTK_WIDGET(window));
    gtk_window_deiconify(window);
    gtk_window_present_with_time(window, keybinder_get_current_event_time());
    emit_host_event(context, quick_add_event, nullptr);
}

void report_unavailable(const char* reason) {
    std::fprintf(stderr, "Global shortcut %s, unavailable (in-app shortcuts still work): %s\n", quick_add_accelerator, reason);
    std::fflush(stderr);
}

}  // namespace

void register_global_hot_key(ShellContext& context) {
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default()) || !keybinder_supported())
        return report_unavailable("global shortcuts need an X11 display");
    keybinder_init();
    // Cooked accelerators grab <Ctrl><Shift>L but never deliver the press.
    keybinder_set_use_cooked_accelerators(FALSE);
    keybinder_unbind_all(keystring);
    if (!keybinder_bind(keystring, on_pressed, &context))
        report_unavailable("the key combination is already taken by another program");
}

}  // namespace tessera::shell
