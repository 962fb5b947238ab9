#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tessera {

// How much of an input a failure text repeats: enough to recognise it, never a whole document.
inline constexpr std::size_t kExcerptCharacters = 200;

// The first kExcerptCharacters characters of `text` (UTF-8 sequences are not cut), followed
// by "…" when something was left out.
std::string excerpt(std::string_view text);

}  // namespace tessera
