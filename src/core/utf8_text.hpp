#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// Length of the well-formed sequence that starts at `offset`, or 0 when it is malformed (the
// same rule as below).
std::size_t utf8_sequence_length(std::string_view text, std::size_t offset);

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points above U+10FFFF count as malformed), or nullopt.
std::optional<std::size_t> first_invalid_utf8(std::string_view text);

// The text with every malformed sequence replaced by U+FFFD.
std::string replace_invalid_utf8(std::string_view text);

// Nothing when `text` is well-formed, otherwise a short description naming the offset of the
// first bad byte.
std::optional<std::string> utf8_problem(std::string_view text);

}  // namespace tessera
