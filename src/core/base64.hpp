#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding is strict: only canonical text
// is accepted, and a refusal says what is wrong and where, because these texts come from the
// page and the error reaches the user.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera::base64 {

// Always padded. `bytes` may hold any byte values.
std::string encode(std::string_view bytes);
std::string encode(const unsigned char* bytes, std::size_t size);

// Refuses characters outside the alphabet (blanks and line breaks included), a length that is
// not a multiple of four, misplaced or excess padding, and stray bits in the last character.
// The failure text is the bare description, e.g. "invalid character '*' at offset 3".
Result<std::string> decode(std::string_view text);

}  // namespace tessera::base64
