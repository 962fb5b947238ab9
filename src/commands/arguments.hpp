#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/result.hpp"

namespace tessera::commands {

// Takes one string argument out of `args` (a document of many megabytes is moved, not
// copied), with the failure texts the page expects for a missing or mistyped member.
Result<std::string> string_argument(nlohmann::ordered_json& args, const std::string& command,
                                    const std::string& argument);

}  // namespace tessera::commands
