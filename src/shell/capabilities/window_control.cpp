/*
 * Lets the page act as its own title bar and frame: it minimizes, maximizes, closes, moves and
 * resizes the window named in the configuration. The handlers share one wrapper that finds the
 * window and sends the reply, so each body only does its GTK call and returns a result. Moves and
 * resizes first ask for the pointer's position, then hand the drag over to the window system.
 */
#include <optional>
#include <string>
#include <utility>

#include "shell/capabilities/capabilities.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

// Matches the short edge name exactly and case-sensitively: "se" gives the south-east corner,
// while "SE" or an empty name gives nullopt, which the resize handler turns into a failure.
std::optional<GdkWindowEdge> edge_named(const std::string& name) {
    static const std::pair<const char*, GdkWindowEdge> edges[] = {
        {"n", GDK_WINDOW_EDGE_NORTH},      {"s", GDK_WINDOW_EDGE_SOUTH},      {"e", GDK_WINDOW_EDGE_EAST},
        {"w", GDK_WINDOW_EDGE_WEST},       {"ne", GDK_WINDOW_EDGE_NORTH_EAST}, {"nw", GDK_WINDOW_EDGE_NORTH_WEST},
        {"se", GDK_WINDOW_EDGE_SOUTH_EAST}, {"sw", GDK_WINDOW_EDGE_SOUTH_WEST},
    };
    for (const auto& [known, edge] : edges)
        if (name == known) return edge;
    return std::nullopt;
}

// Where the pointer is now: the drag starts from the press that the page just reported.
bool pointer_position(GtkWindow* window, int& x, int& y) {
    // x and y are written only when a pointer is found; a display without a seat or a seat without
    // a pointer returns false and leaves them as they were.
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return false;
    // These are root window coordinates, the kind the GTK drag calls expect, not positions inside
    // the window.
    gdk_device_get_position(pointer, nullptr, &x, &y);
    return true;
}

// Looks the window up at each call, so a request that comes after it is gone fails with a text
// instead of using an old pointer. `name` is kept as a bare pointer in the handler, so pass a
// string literal.
void on_own_window(ShellContext& context, const char* name, std::function<Result<Json>(GtkWindow*, const Json&)> body) {
    context.dispatcher.register_handler(name, [&context, name, body](const Json& args, Reply reply) {
        GtkWindow* window = context.window(context.config.window.label);
        if (!window) return reply(fail(std::string(name) + ": the window is gone"));
        reply(body(window, args));
    });
}

}  // namespace

void register_window_capabilities(ShellContext& context) {
    on_own_window(context, "shell.window.minimize", [](GtkWindow* window, const Json&) -> Result<Json> {
        gtk_window_iconify(window);
        return Json(nullptr);
    });
    on_own_window(context, "shell.window.toggleMaximize", [](GtkWindow* window, const Json&) -> Result<Json> {
        if (gtk_window_is_maximized(window))
            gtk_window_unmaximize(window);
        else
            gtk_window_maximize(window);
        return Json(nullptr);
    });
    on_own_window(context, "shell.window.close", [&context](GtkWindow* window, const Json&) -> Result<Json> {
        // The page asks once its saves are answered. Closed after the reply has gone out, so
        // the page's call still settles.
        context.page_let_go = true;
        // The idle source holds its own reference to the window, dropped by g_object_unref when
        // the source is removed, so the pointer stays valid until the callback runs.
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, [](gpointer data) -> gboolean {
            gtk_window_close(GTK_WINDOW(data));
            return G_SOURCE_REMOVE;
        }, g_object_ref(window), g_object_unref);
        return Json(nullptr);
    });
    on_own_window(context, "shell.window.isMaximized", [](GtkWindow* window, const Json&) -> Result<Json> {
        return Json(static_cast<bool>(gtk_window_is_maximized(window)));
    });
    on_own_window(context, "shell.window.startDragging", [](GtkWindow* window, const Json&) -> Result<Json> {
        int x = 0, y = 0;
        if (!pointer_position(window, x, y)) return fail("no pointer to drag with");
        // The event time lets the window system tie the drag to the user's press; with no event
        // being handled it is GDK_CURRENT_TIME.
        gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, x, y, gtk_get_current_event_time());
        return Json(nullptr);
    });
    on_own_window(context, "shell.window.startResizing", [](GtkWindow* window, const Json& args) -> Result<Json> {
        auto name = string_member(args, "edge", "shell.window.startResizing");
        if (!name) return fail(name.error());
        // The edge is settled before the pointer is asked for, so a bad name is reported as such
        // even when there is no pointer.
        auto edge = edge_named(name.value());
        if (!edge) return fail("unknown window edge: " + name.value());
        int x = 0, y = 0;
        if (!pointer_position(window, x, y)) return fail("no pointer to resize with");
        gtk_window_begin_resize_drag(window, *edge, GDK_BUTTON_PRIMARY, x, y, gtk_get_current_event_time());
        return Json(nullptr);
    });
}

}  // namespace tessera::shell
