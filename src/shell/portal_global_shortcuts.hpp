#pragma once
#include <gio/gio.h>

#include <functional>
#include <string>

namespace tessera::shell {

// The desktop's GlobalShortcuts portal (Wayland desktops offer it through xdg-desktop-portal).
struct PortalShortcut {
    std::string id;
    std::string description;
    std::string preferred_trigger;  // in the portal's notation, e.g. "CTRL+SHIFT+l"
};

// How binding ended: `failure` is empty when the desktop bound the shortcut; `unavailable`
// says the session offers no such portal at all.
struct PortalBindOutcome {
    std::string failure;
    bool unavailable = false;
};

// Binds the shortcut in a session of its own. `bound` runs once; after a success `pressed`
// runs on each activation, for the life of the process.
void bind_portal_shortcut(GDBusConnection* connection, PortalShortcut shortcut,
                          std::function<void(const PortalBindOutcome&)> bound, std::function<void()> pressed);

}  // namespace tessera::shell
