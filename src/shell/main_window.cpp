#include "shell/main_window.hpp"

#include "shell/host_events.hpp"

namespace tessera::shell {

namespace {

struct ReportedSize {
    int width = 0;
    int height = 0;
    bool maximized = false;
};

void report_size(GtkWindow* window, ShellContext& context) {
    static ReportedSize last;
    ReportedSize now;
    gtk_window_get_size(window, &now.width, &now.height);
    now.maximized = gtk_window_is_maximized(window);
    if (now.width == last.width && now.height == last.height && now.maximized == last.maximized) return;
    last = now;
    commands::Json payload = commands::Json::object();
    payload["width"] = now.width;
    payload["height"] = now.height;
    payload["maximized"] = now.maximized;
    emit_host_event(context, window_resized_event, payload);
}

gboolean on_configure(GtkWidget* widget, GdkEvent*, gpointer data) {
    report_size(GTK_WINDOW(widget), *static_cast<ShellContext*>(data));
    return FALSE;
}

gboolean on_state(GtkWidget* widget, GdkEventWindowState*, gpointer data) {
    report_size(GTK_WINDOW(widget), *static_cast<ShellContext*>(data));
    return FALSE;
}

void set_icon(GtkWindow* window, const ShellConfig& config) {
    if (!config.icon_png) return;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (!loader) return;
    if (gdk_pixbuf_loader_write(loader, config.icon_png, config.icon_png_size, nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
        if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader)) gtk_window_set_icon(window, icon);
    }
    g_object_unref(loader);
}

}  // namespace

GtkWindow* create_main_window(ShellContext& context, WebKitWebView* view) {
    const WindowConfig& config = context.config.window;
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, config.title.c_str());
    gtk_window_set_default_size(window, config.width, config.height);
    GdkGeometry hints{};
    hints.min_width = config.min_width;
    hints.min_height = config.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    if (config.centred) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_decorated(window, config.decorated);
    gtk_window_set_resizable(window, config.resizable);
    gtk_window_set_accept_focus(window, TRUE);
    set_icon(window, context.config);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_window_close), window);
    g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), &context);
    g_signal_connect(window, "window-state-event", G_CALLBACK(on_state), &context);
    return window;
}

void show_main_window(const ShellContext& context, GtkWindow* window) {
    gtk_widget_show_all(GTK_WIDGET(window));
    if (context.config.window.focused) gtk_window_present(window);
    gtk_widget_grab_focus(GTK_WIDGET(context.view));
}

}  // namespace tessera::shell
