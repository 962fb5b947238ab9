#pragma once
#include <string_view>

namespace tessera::shell {

// The page's own origin, e.g. tessera://app.
struct PageOrigin {
    std::string_view scheme;
    std::string_view host;
};

// True only for an address of exactly this origin: same scheme and host, no port and no user
// information. Parsed, never compared as a prefix ("tessera://app.evil" is another origin).
bool is_page_origin(std::string_view uri, const PageOrigin& origin);

inline constexpr PageOrigin page_origin{"tessera", "app"};

}  // namespace tessera::shell
