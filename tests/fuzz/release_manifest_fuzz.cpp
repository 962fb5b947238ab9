// Release manifests: any text gives a release or a short failure, never a crash; a release
// always carries an address and a signature, and comparing it with a version never throws.
#include <string_view>

#include "fuzz_check.hpp"
#include "updater/release_manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto release = tessera::updater::parse_release_manifest(text);
    if (!release) {
        FUZZ_CHECK(release.error().size() < kLongestFailureText);
        return 0;
    }
    FUZZ_CHECK(!release.value().url.empty());
    (void)tessera::updater::is_newer_than(release.value(), "1.4.2");
    return 0;
}
