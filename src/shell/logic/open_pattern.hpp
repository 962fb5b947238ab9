#pragma once
#include <string_view>

namespace tessera::shell {

// The addresses the system may open: mailto, tel, http and https, each followed by at least
// one word character and one more character.
inline constexpr std::string_view open_address_pattern = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

bool may_open_with_system(std::string_view address);

}  // namespace tessera::shell
