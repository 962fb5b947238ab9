/*
 * Converts bytes to Base64 text and back. Encoding packs three bytes into a 24-bit number and cuts
 * it into four 6-bit indexes; decoding reverses this through a lookup table computed at compile
 * time. Decoding first checks the whole text for characters, length, padding and stray bits, in
 * that order, and the output loop relies on those checks.
 */
#include "core/base64.hpp"

#include <array>
#include <cstdint>
#include <cstdio>

namespace tessera::base64 {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

// Inverts the alphabet: every byte starts as not in it, then 'A' gets 0 and so on up to '/' with
// 63.
constexpr std::array<std::int8_t, 256> make_values() {
    std::array<std::int8_t, 256> values{};
    for (auto& v : values) v = kNotInAlphabet;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr auto kValues = make_values();

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
int value_of(char c) { return kValues[static_cast<unsigned char>(c)]; }

// Printable characters are quoted; anything else (line breaks, bytes of UTF-8 sequences) is
// shown as its byte value so the message stays one readable line.
std::string describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte <= 0x7e) return std::string("character '") + c + "'";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "byte 0x%02X", byte);
    return buffer;
}

std::string at(std::size_t offset) { return " at offset " + std::to_string(offset); }

}  // namespace

std::string encode(const unsigned char* bytes, std::size_t size) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // For "Man", n is 0x4D616E, which splits into 19, 22, 5 and 46, giving "TWFu".
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    if (const std::size_t rest = size - i; rest > 0) {
        // The absent bytes count as zero, so the spare bits are zero as decode demands: "M" gives
        // 19 and 16, then padding, "TQ==".
        const std::uint32_t n = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string encode(std::string_view bytes) {
    return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

Result<std::string> decode(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // '=' passes here because its position is judged below. Running this before the length
        // check means a stray line break is reported as itself and not as a bad length.
        if (text[i] != '=' && value_of(text[i]) == kNotInAlphabet) return fail("invalid " + describe(text[i]) + at(i));
    }
    if (text.size() % 4 != 0) {
        return fail("invalid length " + std::to_string(text.size()) + ": not a multiple of 4");
    }
    const std::size_t first_pad = text.find('=');
    // Counts everything from the first '=' to the end. "A=BC" gives 3 and is refused; "AB=C" gives
    // 2 but has a letter after the '=', so it is refused as well.
    const std::size_t padding = first_pad == std::string_view::npos ? 0 : text.size() - first_pad;
    if (padding > 2 || (padding > 0 && text.find_first_not_of('=', first_pad) != std::string_view::npos)) {
        return fail("invalid padding" + at(first_pad));
    }
    if (padding > 0) {
        // The last data character carries 4 (one byte left) or 2 (two bytes left) unused bits,
        // which canonical text leaves zero.
        const std::size_t last = text.size() - padding - 1;
        // With "TQ==", Q is 16 and 16 & 15 is 0, so it passes. "TR==" has R as 17, which leaves 1,
        // and is refused at offset 1.
        const int unused_mask = padding == 2 ? 0x0f : 0x03;
        if ((value_of(text[last]) & unused_mask) != 0) {
            return fail("invalid last " + describe(text[last]) + at(last) + ": stray bits");
        }
    }

    std::string out;
    out.reserve(text.size() / 4 * 3);
    // The checks above guarantee four characters per step and '=' only in the last two places, so
    // a and b are real values. Empty text skips the loop and decodes to an empty string.
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const int a = value_of(text[i]), b = value_of(text[i + 1]);
        const int c = text[i + 2] == '=' ? 0 : value_of(text[i + 2]);
        const int d = text[i + 3] == '=' ? 0 : value_of(text[i + 3]);
        const std::uint32_t n = (a << 18) | (b << 12) | (c << 6) | d;
        out += static_cast<char>((n >> 16) & 0xff);
        // A padded place was counted as zero in n, and its byte is left out here.
        if (text[i + 2] != '=') out += static_cast<char>((n >> 8) & 0xff);
        if (text[i + 3] != '=') out += static_cast<char>(n & 0xff);
    }
    return out;
}

}  // namespace tessera::base64
