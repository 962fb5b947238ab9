/*
 * Checks an address against wildcard patterns, reading each pattern once from left to right
 * without backtracking; an address is allowed as soon as one pattern matches, and an empty list
 * allows none.
 */
#include "shell/logic/http_scope.hpp"

#include <vector>

namespace tessera::shell {

bool matches_address_pattern(std::string_view pattern, std::string_view address) {
    // reachable[j]: the pattern read so far can match the first j characters of the address.
    const std::size_t n = address.size();
    std::vector<char> reachable(n + 1, 0);
    reachable[0] = 1;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::vector<char> next(n + 1, 0);
        if (pattern[i] == '*') {
            bool any = i + 1 < pattern.size() && pattern[i + 1] == '*';
            if (any) ++i;
            for (std::size_t j = 0; j <= n; ++j) {
                if (!reachable[j]) continue;
                // A wildcard may match nothing, so position j itself stays reachable.
                next[j] = 1;
                // For "a*" and "a/b" this stops at the slash and position 3 is not reached; "a**"
                // goes on to 3 and matches.
                for (std::size_t k = j; k < n && (any || address[k] != '/'); ++k) next[k + 1] = 1;
            }
        } else {
            for (std::size_t j = 0; j < n; ++j)
                if (reachable[j] && address[j] == pattern[i]) next[j + 1] = 1;
        }
        reachable.swap(next);
    }
    return reachable[n] != 0;
}

bool HttpScope::allows(std::string_view address) const {
    for (const auto& pattern : patterns_)
        if (matches_address_pattern(pattern, address)) return true;
    return false;
}

}  // namespace tessera::shell
