/*
 * Binds one global shortcut through the desktop portal in a chain of asynchronous steps: create a
 * session, listen for activations, ask for the binding, report the outcome. Each step starts in
 * the answer to the one before, because binding needs the session handle that the first answer
 * brings. A shared Binding carries the callbacks and that handle along the chain, and the
 * activation listener then keeps it alive.
 */
#include "shell/portal_global_shortcuts.hpp"

#include <memory>

#include "shell/portal_request.hpp"

namespace tessera::shell {

namespace {

constexpr const char* shortcuts_interface = "org.freedesktop.portal.GlobalShortcuts";

// Held by the pending answers and by the signal subscription. The session stays empty until
// CreateSession has answered. The connection is a bare pointer without a reference, so it must
// outlive the requests.
struct Binding {
    GDBusConnection* connection;
    PortalShortcut shortcut;
    std::function<void(const PortalBindOutcome&)> bound;
    std::function<void()> pressed;
    std::string session;
};
using BindingPtr = std::shared_ptr<Binding>;

// Tells whether the answer names the shortcut. A missing list, or one of another type, counts as
// not bound.
bool response_lists(GVariant* results, const std::string& id) {
    GVariant* shortcuts = results ? g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})")) : nullptr;
    if (!shortcuts) return false;
    bool found = false;
    GVariantIter iter;
    g_variant_iter_init(&iter, shortcuts);
    const char* listed = nullptr;
    GVariant* properties = nullptr;
    // The "&s" text is borrowed from the list and must not be freed, while "@a{sv}" hands over a
    // new reference each round, which is why only the properties are released.
    while (g_variant_iter_next(&iter, "(&s@a{sv})", &listed, &properties)) {
        found = found || id == listed;
        g_variant_unref(properties);
    }
    g_variant_unref(shortcuts);
    return found;
}

void on_activated(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                  gpointer data) {
    auto& binding = **static_cast<BindingPtr*>(data);
    const char* session = nullptr;
    const char* id = nullptr;
    // The borrowed strings live only as long as the parameters. The null places skip the two
    // values not needed here.
    g_variant_get(parameters, "(&o&st@a{sv})", &session, &id, nullptr, nullptr);
    // The subscription matches the signal for any session, so both the session and the shortcut
    // must be ours.
    if (binding.session == session && binding.shortcut.id == id) binding.pressed();
}

// The subscription owns a heap copy of the shared pointer, which keeps the binding alive after the
// portal calls are done; the destroy function frees it.
void listen_for_activations(const BindingPtr& binding) {
    // Matched on the session in the callback: bus rules compare only string arguments.
    g_dbus_connection_signal_subscribe(binding->connection, portal_bus_name, shortcuts_interface, "Activated",
                                       portal_object_path, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                       on_activated, new BindingPtr(binding),
                                       [](gpointer data) { delete static_cast<BindingPtr*>(data); });
}

void bind_in_session(const BindingPtr& binding) {
    // The same token must go into the options and to call_portal_request, which works out from it
    // the path where the answer arrives.
    std::string token = portal_token();
    GVariantBuilder shortcuts;
    g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&properties, "{sv}", "description", g_variant_new_string(binding->shortcut.description.c_str()));
    g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                          g_variant_new_string(binding->shortcut.preferred_trigger.c_str()));
    // Adding a builder by pointer ends it and takes its contents, so neither the properties nor
    // the outer builders are cleared by hand.
    g_variant_builder_add(&shortcuts, "(sa{sv})", binding->shortcut.id.c_str(), &properties);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    GVariant* parameters =
        g_variant_new("(oa(sa{sv})sa{sv})", binding->session.c_str(), &shortcuts, "", &options);
    // Each path calls bound exactly once. A successful answer alone is not enough: the shortcut
    // must also be in the returned list.
    call_portal_request(binding->connection, shortcuts_interface, "BindShortcuts", parameters, token,
                        [binding](const PortalResponse& response) {
                            if (!response.ok) return binding->bound({response.failure, response.unavailable});
                            if (!response_lists(response.results, binding->shortcut.id))
                                return binding->bound({"the desktop did not bind the shortcut"});
                            binding->bound({});
                        });
}

}  // namespace

void bind_portal_shortcut(GDBusConnection* connection, PortalShortcut shortcut,
                          std::function<void(const PortalBindOutcome&)> bound, std::function<void()> pressed) {
    auto binding = std::make_shared<Binding>(Binding{connection, std::move(shortcut), std::move(bound), std::move(pressed), {}});
    // One token names the request, the other the session. If these are the first in the process
    // they are tessera1 and tessera2, and the later BindShortcuts request uses tessera3.
    std::string token = portal_token();
    std::string session_token = portal_token();
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "session_handle_token", g_variant_new_string(session_token.c_str()));
    call_portal_request(connection, shortcuts_interface, "CreateSession", g_variant_new("(a{sv})", &options), token,
                        [binding](const PortalResponse& response) {
                            if (!response.ok) return binding->bound({response.failure, response.unavailable});
                            binding->session = portal_string_member(response.results, "session_handle");
                            // A missing handle arrives as an empty string and fails here too. The
                            // check must come first, because building the "o" argument of
                            // BindShortcuts needs a valid object path.
                            if (!g_variant_is_object_path(binding->session.c_str()))
                                return binding->bound({"the desktop gave no shortcut session"});
                            // Subscribed before binding, so no early activation is missed.
                            listen_for_activations(binding);
                            bind_in_session(binding);
                        });
}

}  // namespace tessera::shell
