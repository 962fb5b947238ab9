/*
 * Builds the GTK window around the web view, tells the page about size changes and negotiates
 * closing with it. A first delete-event is held back while a script asks the page; depending on
 * the answer the window closes at once or the page gets a limited time to close it. The flags
 * close_asked and page_let_go in the shared ShellContext carry this state between the callbacks.
 * The signal handlers keep a bare pointer to that context, so it must outlive the window.
 */
#include "shell/main_window.hpp"

#include "shell/host_events.hpp"

namespace tessera::shell {

namespace {

struct ReportedSize {
    int width = 0;
    int height = 0;
    bool maximized = false;
};

// Both signal handlers end here, and configure-event also fires when the window merely moves.
// Comparing with the last report drops such repeats; the zero start values let the first real size
// through.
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

// FALSE lets GTK go on with its own handling of the event, here and in on_state.
gboolean on_configure(GtkWidget* widget, GdkEvent*, gpointer data) {
    report_size(GTK_WINDOW(widget), *static_cast<ShellContext*>(data));
    return FALSE;
}

gboolean on_state(GtkWidget* widget, GdkEventWindowState*, gpointer data) {
    report_size(GTK_WINDOW(widget), *static_cast<ShellContext*>(data));
    return FALSE;
}

// The icon is optional: without data, or when decoding fails, the window simply keeps none.
void set_icon(GtkWindow* window, const ShellConfig& config) {
    if (!config.icon_png) return;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (!loader) return;
    if (gdk_pixbuf_loader_write(loader, config.icon_png, config.icon_png_size, nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
        // The loader owns the pixbuf and the window takes its own reference, so releasing the
        // loader afterwards is fine.
        if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader)) gtk_window_set_icon(window, icon);
    }
    g_object_unref(loader);
}

// How long a close from the window manager waits for the page to finish its saves.
constexpr guint page_close_patience_ms = 10000;

// Closing raises delete-event again. With the flag set on_delete lets it pass; without it,
// close_asked would hold the window open.
void let_go(ShellContext& context, GtkWindow* window) {
    context.page_let_go = true;
    gtk_window_close(window);
}

void on_close_request_taken(GObject* view, GAsyncResult* result, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    GError* error = nullptr;
    JSCValue* taken = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    // Only a real boolean true means the page took over. A script error or any other value counts
    // as no, and the window closes at once.
    const bool page_closes = taken && jsc_value_is_boolean(taken) && jsc_value_to_boolean(taken);
    if (taken) g_object_unref(taken);
    g_clear_error(&error);
    // Looked up again by label, since the window may have gone while the script ran.
    GtkWindow* window = context.window(context.config.window.label);
    if (!window) return;
    if (!page_closes) return let_go(context, window);
    // The limit for a page that accepted the close but never finishes: after 10000 ms, ten
    // seconds, the window closes anyway. If the page has closed it by then, the lookup finds
    // nothing and the timer just ends.
    g_timeout_add(page_close_patience_ms, [](gpointer data) -> gboolean {
        auto& context = *static_cast<ShellContext*>(data);
        if (GtkWindow* window = context.window(context.config.window.label)) let_go(context, window);
        return G_SOURCE_REMOVE;
    }, &context);
}

// A save of a large document leaves the page over several moments: a close from the window
// manager asks the page first, which closes the window itself once its saves are answered.
gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    if (context.page_let_go) return FALSE;
    // Further clicks on close while the page is busy are swallowed, so the page is asked only
    // once.
    if (context.close_asked) return TRUE;
    // Another page would not know the close hook, so there is nothing to wait for.
    if (!context.shows_our_page(context.view)) return FALSE;
    context.close_asked = true;
    // The comma expression yields true once the hook was called; a page that has not defined it
    // yields false and so does not delay the close.
    webkit_web_view_evaluate_javascript(
        context.view, "window.__tesseraCloseRequested ? (window.__tesseraCloseRequested(), true) : false", -1, nullptr,
        nullptr, nullptr, on_close_request_taken, &context);
    return TRUE;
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

    // Swapped, so that gtk_window_close receives the window and not the view that sent the signal.
    // This close passes through on_delete like any other.
    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_window_close), window);
    g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), &context);
    g_signal_connect(window, "window-state-event", G_CALLBACK(on_state), &context);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), &context);
    return window;
}

void show_main_window(const ShellContext& context, GtkWindow* window) {
    gtk_widget_show_all(GTK_WIDGET(window));
    if (context.config.window.focused) gtk_window_present(window);
    // Puts the keyboard focus in the page, so that keys reach it without a click first.
    gtk_widget_grab_focus(GTK_WIDGET(context.view));
}

}  // namespace tessera::shell
