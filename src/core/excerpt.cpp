#include "core/excerpt.hpp"

namespace tessera {

namespace {

bool continues_sequence(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string excerpt(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continues_sequence(text[i])) continue;
        if (characters++ == kExcerptCharacters) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

}  // namespace tessera
