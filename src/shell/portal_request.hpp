#pragma once
#include <gio/gio.h>

#include <functional>
#include <string>

namespace tessera::shell {

inline constexpr const char* portal_bus_name = "org.freedesktop.portal.Desktop";
inline constexpr const char* portal_object_path = "/org/freedesktop/portal/desktop";

// The outcome of a portal request: its results, or why there are none.
struct PortalResponse {
    bool ok = false;
    std::string failure;         // set when !ok
    bool unavailable = false;    // no portal, or none with this interface, on the bus
    GVariant* results = nullptr; // a{sv}, owned by the response, valid during the callback
};
using PortalCallback = std::function<void(const PortalResponse&)>;

// A token unique in this process, for "handle_token" and "session_handle_token".
std::string portal_token();

// The object path the portal gives a request or session made with `token` by this connection.
std::string portal_handle_path(GDBusConnection* connection, const char* kind, const std::string& token);

// Calls a portal method that answers through an org.freedesktop.portal.Request. `parameters`
// must carry an options dictionary whose "handle_token" is `token`; the callback runs once,
// on the main loop, with the Response's results or the failure.
void call_portal_request(GDBusConnection* connection, const char* interface, const char* method,
                         GVariant* parameters, const std::string& token, PortalCallback done);

// A string or object-path member of an a{sv}, or "" when absent.
std::string portal_string_member(GVariant* dictionary, const char* name);

}  // namespace tessera::shell
