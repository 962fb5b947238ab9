#pragma once
#include <cstddef>
#include <string_view>

#include "core/result.hpp"

namespace tessera::storage {

// Whether `text` is one JSON value (any kind, surrounding blanks allowed). On refusal the
// failure is the parser's own description with position and cause, e.g.
// "parse error at line 1, column 8: syntax error while parsing object - unexpected end of
// input; expected '}'".
// A text whose storage stays readable `json_check_padding` bytes past its end (a string's spare
// capacity) is checked in place; any other is first copied into a padded buffer.
Result<void> check_json(std::string_view text, std::size_t readable_past_end = 0);
inline constexpr std::size_t json_check_padding = 64;

// From this size on, a document's JSON check runs beside the writing of its new file, which
// replaces the document only once the check has passed: at 100 000 links each took half a
// second. Smaller text is checked first, so text that is not JSON touches nothing on disk.
inline constexpr std::size_t check_beside_write_from = std::size_t{4} << 20;
bool is_json(std::string_view text);

}  // namespace tessera::storage
