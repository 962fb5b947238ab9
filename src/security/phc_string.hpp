#pragma once
// The PHC string format: $id[$v=version][$name=value(,name=value)*][$salt[$hash]].
// Parsing checks the grammar only; what the fields mean is up to the algorithm.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.hpp"

namespace tessera::security {

struct PhcString {
    std::string id;
    std::optional<std::string> version;  // canonical decimal digits
    std::vector<std::pair<std::string, std::string>> parameters;
    std::optional<std::string> salt;  // still encoded
    std::optional<std::string> hash;  // still encoded
};

// Fails with a short description of the first thing that breaks the grammar.
Result<PhcString> parse_phc(std::string_view text);

// PHC's Base64: the standard alphabet without padding.
std::string phc_base64_encode(std::string_view bytes);
Result<std::string> phc_base64_decode(std::string_view text);

}  // namespace tessera::security
