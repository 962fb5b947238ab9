#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tessera::security {

// Nothing when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), otherwise a short description naming the offset of the first bad byte.
std::optional<std::string> utf8_problem(std::string_view bytes);

}  // namespace tessera::security
