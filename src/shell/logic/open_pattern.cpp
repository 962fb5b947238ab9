#include "shell/logic/open_pattern.hpp"

#include <regex>
#include <string>

namespace tessera::shell {

bool may_open_with_system(std::string_view address) {
    static const std::regex pattern(std::string(open_address_pattern), std::regex::ECMAScript);
    return std::regex_search(address.begin(), address.end(), pattern);
}

}  // namespace tessera::shell
