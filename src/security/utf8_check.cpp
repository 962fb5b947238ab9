/*
 * Steps through a byte string one UTF-8 sequence at a time and reports the offset at which the
 * first malformed sequence starts.
 */
#include "security/utf8_check.hpp"

namespace tessera::security {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at `i`, or 0.
std::size_t sequence_length(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Narrowing the second byte is what rules out bad code points: E0 80 80, an overlong NUL,
    // fails because 80 is below A0, and ED A0 80, a surrogate, fails because A0 is above 9F.
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return 0;
    // Has to come before the reads below: a lone E2 as the last byte would otherwise index past
    // the end of the view.
    if (i + length > s.size()) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!continuation(at(i + k))) return 0;
    }
    return length;
}

}  // namespace

std::optional<std::string> utf8_problem(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequence_length(bytes, i);
        if (length == 0) return "invalid UTF-8 sequence at offset " + std::to_string(i);
        i += length;
    }
    return std::nullopt;
}

}  // namespace tessera::security
