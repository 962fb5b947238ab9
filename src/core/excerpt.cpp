#include "core/excerpt.hpp"

namespace tessera {

namespace {

// How many continuation bytes a byte announces when it starts a UTF-8 sequence.
int continuations_after(unsigned char byte) {
    if ((byte & 0xE0) == 0xC0) return 1;
    if ((byte & 0xF0) == 0xE0) return 2;
    if ((byte & 0xF8) == 0xF0) return 3;
    return 0;
}

}  // namespace

std::string excerpt(std::string_view text) {
    std::size_t characters = 0;
    int pending = 0;  // continuation bytes still belonging to the current character
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (pending > 0 && (byte & 0xC0) == 0x80) {
            --pending;
            continue;
        }
        // Any other byte starts a character, stray continuation bytes included.
        if (characters++ == kExcerptCharacters) return std::string(text.substr(0, i)) + "…";
        pending = continuations_after(byte);
    }
    return std::string(text);
}

}  // namespace tessera
