#include "core/json_ascii.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/huge_pages.hpp"
#include "core/utf8_text.hpp"

namespace tessera {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Offset of the first byte at or after `from` that is not ASCII, or the text's size; eight
// bytes at a time, as a document is mostly ASCII.
std::size_t next_beyond_ascii(std::string_view text, std::size_t from) {
    constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & high_bits) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

char32_t code_point(std::string_view sequence) {
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[k])); };
    switch (sequence.size()) {
        case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

void append_escape(std::string& out, char32_t unit) {
    static constexpr char hex[] = "0123456789abcdef";
    const char escape[6] = {'\\', 'u', hex[(unit >> 12) & 0xF], hex[(unit >> 8) & 0xF],
                            hex[(unit >> 4) & 0xF], hex[unit & 0xF]};
    out.append(escape, sizeof escape);
}

void append_escaped(std::string& out, char32_t point) {
    if (point < 0x10000) return append_escape(out, point);
    point -= 0x10000;
    append_escape(out, 0xD800 + (point >> 10));
    append_escape(out, 0xDC00 + (point & 0x3FF));
}

// Whether the byte before `at` is a backslash that escapes what follows it: an odd run of them.
bool follows_escaping_backslash(std::string_view text, std::size_t at) {
    std::size_t run = 0;
    while (run < at && text[at - 1 - run] == '\\') ++run;
    return run % 2 == 1;
}

}  // namespace

bool is_ascii_text(std::string_view text) { return next_beyond_ascii(text, 0) == text.size(); }

bool make_json_text_ascii(std::string& text) {
    std::string_view in(text);
    if (in.starts_with(byte_order_mark)) in.remove_prefix(byte_order_mark.size());
    if (in.starts_with(byte_order_mark)) return false;
    std::size_t beyond = next_beyond_ascii(in, 0);
    if (beyond == in.size()) {
        if (in.size() != text.size()) text.erase(0, byte_order_mark.size());
        return true;
    }
    // Untouched room costs nothing, so there is room for the longest outcome (two bytes become
    // an escape of six) and the text is never copied twice.
    std::string out = roomy_string(in.size() * 3);
    std::size_t copied = 0;
    while (beyond < in.size()) {
        const std::size_t length = utf8_sequence_length(in, beyond);
        if (length == 0 || follows_escaping_backslash(in, beyond)) return false;
        out.append(in.substr(copied, beyond - copied));
        append_escaped(out, code_point(in.substr(beyond, length)));
        copied = beyond + length;
        beyond = next_beyond_ascii(in, copied);
    }
    out.append(in.substr(copied));
    text = std::move(out);
    return true;
}

}  // namespace tessera
