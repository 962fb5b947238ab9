/*
 * Keeps GTK's dark preference in step with the desktop portal's color scheme. Start-up subscribes
 * to the change signal and then sends an asynchronous read of the current value; both the signal
 * and the reply end in the same unwrapping and applying steps. GTK's own preference is remembered
 * at the first value applied, so that it can be restored later. Replies and signals arrive through
 * the main loop, so nothing changes until it runs.
 */
#include "shell/desktop_color_scheme.hpp"

#include <gtk/gtk.h>

#include <optional>

#include "shell/portal_request.hpp"

namespace tessera::shell {

namespace {

constexpr const char* settings_interface = "org.freedesktop.portal.Settings";
constexpr const char* appearance_namespace = "org.freedesktop.appearance";
constexpr const char* color_scheme_key = "color-scheme";
constexpr const char* dark_preference = "gtk-application-prefer-dark-theme";

enum ColorScheme : guint32 { no_preference = 0, prefer_dark = 1, prefer_light = 2 };

// What GTK preferred before the portal spoke: "no preference" goes back to it.
std::optional<gboolean> own_preference;

// Must see GTK's own preference before the first g_object_set, or it would remember a value set
// here. If GTK began with FALSE, scheme 1 sets TRUE, and a later 0 goes back to FALSE. A number
// outside the enum, such as 3, is treated like 0.
void apply(guint32 scheme) {
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings) return;
    if (!own_preference) {
        gboolean initial = FALSE;
        g_object_get(settings, dark_preference, &initial, nullptr);
        own_preference = initial;
    }
    gboolean dark = scheme == prefer_dark ? TRUE : scheme == prefer_light ? FALSE : *own_preference;
    g_object_set(settings, dark_preference, dark, nullptr);
}

// Older portals wrap the value in one more variant.
void apply_value(GVariant* value) {
    // An own reference lets the loop release each layer as it goes while the caller still releases
    // its value. A reply holding <<uint32 1>> takes two passes to reach 1; a signal's plain uint32
    // takes none.
    GVariant* inner = g_variant_ref(value);
    while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
        GVariant* unwrapped = g_variant_get_variant(inner);
        g_variant_unref(inner);
        inner = unwrapped;
    }
    // A value of another type is ignored, and the preference stays as it is.
    if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) apply(g_variant_get_uint32(inner));
    g_variant_unref(inner);
}

void on_setting_changed(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                        gpointer) {
    const char* name_space = nullptr;
    const char* key = nullptr;
    GVariant* value = nullptr;
    // With "&s" the strings are borrowed from `parameters`, but "v" hands over a new reference,
    // which is why only the value is released.
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    if (g_strcmp0(name_space, appearance_namespace) == 0 && g_strcmp0(key, color_scheme_key) == 0) apply_value(value);
    g_variant_unref(value);
}

void read_current(GDBusConnection* bus, const char* method);

// Applies the reply's value, or tries the older method once: the retry carries "Read" as its
// method, so a second failure cannot match the test and ends there.
void on_read(GObject* source, GAsyncResult* result, gpointer data) {
    const char* method = static_cast<const char*>(data);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        // Portals before version 2 have only Read; with no portal at all, GTK keeps its own.
        if (g_str_equal(method, "ReadOne") && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD))
            read_current(G_DBUS_CONNECTION(source), "Read");
        g_error_free(error);
        return;
    }
    GVariant* value = g_variant_get_child_value(reply, 0);
    apply_value(value);
    g_variant_unref(value);
    g_variant_unref(reply);
}

// The method name travels as the callback's data and is read when the reply comes, so it must be a
// string that lives as long as the program, as the literals passed here do.
void read_current(GDBusConnection* bus, const char* method) {
    g_dbus_connection_call(bus, portal_bus_name, portal_object_path, settings_interface, method,
                           g_variant_new("(ss)", appearance_namespace, color_scheme_key), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, on_read, const_cast<char*>(method));
}

}  // namespace

void follow_desktop_color_scheme() {
    const char* theme = g_getenv("GTK_THEME");
    // An empty GTK_THEME counts as not set.
    if (theme && *theme) return;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return;
    // Subscribed first, so a change during the first read is not lost.
    g_dbus_connection_signal_subscribe(bus, portal_bus_name, settings_interface, "SettingChanged", portal_object_path,
                                       appearance_namespace, G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, nullptr,
                                       nullptr);
    read_current(bus, "ReadOne");
}

}  // namespace tessera::shell
