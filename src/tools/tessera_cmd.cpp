// tessera-cmd NAME ['JSON-ARGS']
//
// Runs one host command through the same dispatcher the window uses, against the same data
// folder (XDG_DATA_HOME) and key store. Prints the reply as JSON on standard output and exits
// 0, or prints the failure text on standard error and exits 1. Usage errors exit 2.
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/dispatcher.hpp"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int usage() {
    std::cerr << "usage: tessera-cmd NAME ['JSON-ARGS']\n"
                 "  e.g. tessera-cmd write_app_data '{\"jsonStr\": \"{}\"}'\n";
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    const std::string name = argv[1];
    using tessera::commands::Json;
    Json args = Json::object();
    if (argc == 3) {
        args = Json::parse(argv[2], nullptr, /*allow_exceptions=*/false);
        if (args.is_discarded()) {
            std::cerr << "tessera-cmd: JSON-ARGS is not JSON\n";
            return usage();
        }
    }

    const tessera::commands::Dispatcher dispatcher;
    const auto reply = dispatcher.call(name, args);
    if (!reply) {
        std::cerr << reply.error() << '\n';
        return kFailed;
    }
    std::cout << reply.value().dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
}
