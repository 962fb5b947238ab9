#pragma once
#include <string_view>

#include "core/result.hpp"

namespace tessera::storage {

// Whether `text` is one JSON value (any kind, surrounding blanks allowed). On refusal the
// failure is the parser's own description with position and cause, e.g.
// "parse error at line 1, column 8: syntax error while parsing object - unexpected end of
// input; expected '}'".
Result<void> check_json(std::string_view text);
bool is_json(std::string_view text);

}  // namespace tessera::storage
