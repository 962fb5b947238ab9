// Tessera: one window showing the embedded page, with the host commands behind it.
#include <cstdio>

#include "commands/dispatcher.hpp"
#include "shell/app.hpp"
#include "shell/desktop_integration.hpp"
#include "shell_configuration.hpp"

int main(int argc, char** argv) {
    const tessera::shell::ShellConfig config = tessera::shell_configuration();
    tessera::commands::Dispatcher dispatcher;
    auto ran = tessera::shell::run_shell(config, dispatcher, tessera::shell::integrate_with_desktop, argc, argv);
    if (!ran) {
        std::fprintf(stderr, "tessera: fatal: %s\n", ran.error().c_str());
        return 1;
    }
    return 0;
}
