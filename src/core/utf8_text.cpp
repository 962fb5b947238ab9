/*
 * Checks and repairs UTF-8 by stepping through text one sequence at a time. Finding, describing
 * and replacing bad input all rest on sequence_length, so they agree on what is malformed; a
 * length of 0 is their signal for it.
 */
#include "core/utf8_text.hpp"

namespace tessera {

namespace {

// Length of the well-formed sequence starting at `i`, or 0 when it is malformed.
std::size_t sequence_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Reads this byte unchecked, so i must be below text.size().
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // overlong
        if (lead == 0xed) high = 0x9f;  // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // overlong
        if (lead == 0xf4) high = 0x8f;  // above U+10FFFF
    } else {
        // Continuation bytes 0x80 to 0xbf, the overlong leads 0xc0 and 0xc1, and anything from
        // 0xf5 up cannot start a sequence.
        return 0;
    }
    if (i + length > text.size()) return 0;
    // E0 80 80 fails here, as 0x80 is below the 0xa0 that lead E0 demands.
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text, std::size_t offset) { return sequence_length(text, offset); }

std::optional<std::size_t> first_invalid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequence_length(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::nullopt;
}

std::string replace_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequence_length(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character after the bad bytes is kept: E2 82
            // 41 becomes two U+FFFD and then "A".
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::optional<std::string> utf8_problem(std::string_view text) {
    if (auto offset = first_invalid_utf8(text)) return "invalid UTF-8 sequence at offset " + std::to_string(*offset);
    return std::nullopt;
}

}  // namespace tessera
