#pragma once
#include <string_view>

namespace tessera::shell {

// The Content-Type for a served file, from its extension (case-insensitive).
std::string_view mime_type_for(std::string_view path);

}  // namespace tessera::shell
