// minisign signature files: parsing any text, and checking what parses against a fixed key and
// message nobody signed, never crashes and never verifies. The seed signatures are this key's,
// over other bytes.
#include <string_view>

#include "fuzz_check.hpp"
#include "updater/minisign.hpp"

namespace {

// A key made for this target only (its secret half was thrown away).
constexpr std::string_view kKeyLine = "RWQ2MaWzmIwBzXhDv312zXITj5pO0FuQ1ouYz2SxPQZ6oBdS0K2fOyOc";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto signature = tessera::updater::minisign::parse_signature_file(text);
    if (!signature) {
        FUZZ_CHECK(signature.error().size() < kLongestFailureText);
        return 0;
    }
    static const auto key = tessera::updater::minisign::parse_public_key(kKeyLine);
    if (key) FUZZ_CHECK(!tessera::updater::minisign::verify(key.value(), signature.value(), "a message nobody signed"));
    return 0;
}
