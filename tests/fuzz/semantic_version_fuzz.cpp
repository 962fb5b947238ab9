// Semantic versions: precedence is a total order on whatever parses (reflexive, antisymmetric).
#include <string_view>

#include "fuzz_check.hpp"
#include "updater/semantic_version.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Two versions from one input: split at the first space.
    const auto space = text.find(' ');
    const auto first = text.substr(0, space);
    const auto second = space == std::string_view::npos ? std::string_view("1.4.2") : text.substr(space + 1);
    auto a = tessera::updater::parse_semantic_version(first);
    auto b = tessera::updater::parse_semantic_version(second);
    if (!a) FUZZ_CHECK(a.error().size() < kLongestFailureText);
    if (!a || !b) return 0;
    FUZZ_CHECK(tessera::updater::compare(a.value(), a.value()) == 0);
    const int ab = tessera::updater::compare(a.value(), b.value());
    const int ba = tessera::updater::compare(b.value(), a.value());
    FUZZ_CHECK((ab < 0) == (ba > 0) && (ab == 0) == (ba == 0));
    return 0;
}
