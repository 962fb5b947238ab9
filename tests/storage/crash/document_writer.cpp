// Saves the crash-safety versions first, first+1, … through write_app_data until killed, in
// the data folder of $XDG_DATA_HOME. Announces each completed save on standard output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "storage/documents.hpp"
#include "versions.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FIRST-VERSION\n", argv[0]);
        return 2;
    }
    for (std::uint64_t n = std::strtoull(argv[1], nullptr, 10);; ++n) {
        auto written = tessera::storage::write_app_data(tessera::crash::version_text(n));
        if (!written) {
            std::fprintf(stderr, "write %llu failed: %s\n", static_cast<unsigned long long>(n), written.error().c_str());
            return 1;
        }
        std::printf("%llu\n", static_cast<unsigned long long>(n));
        std::fflush(stdout);
    }
}
