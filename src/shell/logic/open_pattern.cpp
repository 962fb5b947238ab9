#include "shell/logic/open_pattern.hpp"

#include <regex>
#include <string>

namespace tessera::shell {

namespace {

// The pattern is anchored and its last part needs only one more character, so the first few
// characters decide the match. Checking only those keeps the standard library's recursive
// matcher from exhausting the stack on a long address (it does so near 100 000 characters).
constexpr std::size_t kDecidingLength = 64;

}  // namespace

bool may_open_with_system(std::string_view address) {
    static const std::regex pattern(std::string(open_address_pattern), std::regex::ECMAScript);
    const std::string_view head = address.substr(0, kDecidingLength);
    return std::regex_search(head.begin(), head.end(), pattern);
}

}  // namespace tessera::shell
