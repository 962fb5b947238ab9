/*
 * Runs the start-up steps that tie the program to the desktop, passing the shared context to those
 * that need it.
 */
#include "shell/desktop_integration.hpp"

#include "shell/desktop_color_scheme.hpp"
#include "shell/hot_key.hpp"
#include "shell/quick_add.hpp"
#include "shell/quick_add_bus.hpp"

namespace tessera::shell {

void integrate_with_desktop(ShellContext& context) {
    follow_desktop_color_scheme();
    register_quick_add_capabilities(context);
    register_global_hot_key(context);
    offer_quick_add_on_bus(context);
}

}  // namespace tessera::shell
