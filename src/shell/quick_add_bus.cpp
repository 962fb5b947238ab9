/*
 * Puts an object on the session bus through which other programs can raise the window or start a
 * quick add. Owning the name leads to on_bus_acquired, which registers the object; calls to it
 * then arrive in on_method_call, which answers the caller after the window work is done. The
 * context pointer travels through these callbacks as user data, so it must outlive the bus
 * connection's use of it.
 */
#include "shell/quick_add_bus.hpp"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "shell/quick_add.hpp"

namespace tessera::shell {

namespace {

constexpr const char* application_interface = R"(
<node>
  <interface name="org.freedesktop.Application">
    <method name="Activate">
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
    <method name="ActivateAction">
      <arg type="s" name="action_name" direction="in"/>
      <arg type="av" name="parameter" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
  </interface>
</node>)";

// The caller is a command the user started with a key: the window may take the focus. An X
// server time makes window managers with focus-stealing prevention agree.
guint32 activation_time(ShellContext& context) {
    GtkWindow* window = context.window(context.config.window.label);
    // The GdkWindow is null until the widget has been realised. In that case, and on a backend
    // other than X11, the result is GDK_CURRENT_TIME, which is 0 and carries no real time.
    GdkWindow* surface = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
    if (surface && GDK_IS_X11_WINDOW(surface)) return gdk_x11_get_server_time(surface);
    return GDK_CURRENT_TIME;
}

void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
                    GDBusMethodInvocation* invocation, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    if (g_strcmp0(method, "Activate") == 0) {
        bring_window_forward(context, activation_time(context));
        // A null value is sent as an empty tuple, which fits a method with no out arguments.
        return g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    const char* action = nullptr;
    // GDBus checks the arguments against the interface description before this runs, so the format
    // fits. "&s" borrows the string from the parameters, and the two null targets skip values that
    // are not used here.
    g_variant_get(parameters, "(&s@av@a{sv})", &action, nullptr, nullptr);
    if (g_strcmp0(action, quick_add_action) != 0)
        return g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                                     "Tessera has no action named \"%s\"", action);
    quick_add_from_outside(context, activation_time(context));
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

void on_bus_acquired(GDBusConnection* connection, const char*, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    // Parsed once and kept, because the interface description is needed for as long as the object
    // is registered.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(application_interface, nullptr);
    static const GDBusInterfaceVTable vtable{on_method_call, nullptr, nullptr, {}};
    GError* error = nullptr;
    std::string path = application_object_path(context.config.identity.identifier);
    if (!g_dbus_connection_register_object(connection, path.c_str(), node->interfaces[0], &vtable, &context, nullptr,
                                           &error)) {
        std::fprintf(stderr, "The quick-add action is unavailable on the session bus: %s\n", error->message);
        g_error_free(error);
    }
}

}  // namespace

std::string application_object_path(const std::string& identifier) {
    std::string path = "/" + identifier;
    // "org.example.my-app" becomes "/org/example/my_app": a bus name may contain a hyphen, an
    // object path may not.
    std::replace(path.begin(), path.end(), '.', '/');
    std::replace(path.begin(), path.end(), '-', '_');
    return path;
}

void offer_quick_add_on_bus(ShellContext& context) {
    // GDBus calls on_bus_acquired before it requests the name, so the object already exists when
    // callers can find it by that name.
    g_bus_own_name(G_BUS_TYPE_SESSION, context.config.identity.identifier.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                   on_bus_acquired, nullptr, nullptr, &context, nullptr);
}

}  // namespace tessera::shell
