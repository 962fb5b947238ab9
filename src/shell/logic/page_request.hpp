#pragma once
#include <string>
#include <string_view>

#include "commands/dispatcher.hpp"
#include "core/result.hpp"

namespace tessera::shell {

// One message of the page: `{cmd, args}`.
struct PageRequest {
    std::string cmd;
    commands::Json args;  // always an object
};

// Reads the message's JSON text: `cmd` must be a string; `args` an object, or absent or null
// for none. The failure text starts with "invalid request".
Result<PageRequest> parse_page_request(std::string_view json_text);

}  // namespace tessera::shell
