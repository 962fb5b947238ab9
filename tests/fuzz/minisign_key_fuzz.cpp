// minisign public keys as the build setting holds them (Base64 of the key file, or its line).
#include <string_view>

#include "fuzz_check.hpp"
#include "updater/minisign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto key = tessera::updater::minisign::parse_public_key(text);
    if (!key) FUZZ_CHECK(key.error().size() < kLongestFailureText);
    return 0;
}
