#include "storage/json_stream_check.hpp"

#include <simdjson.h>
#include <yajl/yajl_parse.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tessera::storage {

namespace {

constexpr const char* json_white_space = " \t\n\r";

bool holds_any_of(std::string_view text, std::initializer_list<char> bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [text](char byte) { return std::memchr(text.data(), byte, text.size()); });
}

// \uD800 to \uDFFF, in either case, whether or not the backslash is itself escaped.
bool holds_surrogate_escape(std::string_view text) {
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, '\\', end - at))); ++at) {
        if (end - at < 4) return false;
        const char high = static_cast<char>(at[2] | 0x20);
        const char next = static_cast<char>(at[3] | 0x20);
        if (at[1] == 'u' && high == 'd' && ((next >= '8' && next <= '9') || (next >= 'a' && next <= 'f'))) return true;
    }
    return false;
}

std::size_t sequence_length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

// Where a sequence the text ends inside of begins, or the text's size.
std::size_t incomplete_tail(std::string_view text) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        return byte >= 0xC0 && sequence_length(byte) > back ? text.size() - back : text.size();
    }
    return text.size();
}

bool is_utf8(std::string_view text) { return simdjson::validate_utf8(text.data(), text.size()); }

}  // namespace

// check_json takes a number whose value overflows a double for an error; from_chars fails for
// that, and also for one too small, which check_json reads as zero: that one stays undecided.
int JsonStreamCheck::on_number(void* check, const char* text, std::size_t length) {
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error == std::errc{} && end == text + length) return 1;
    static_cast<JsonStreamCheck*>(check)->undecided_ = true;
    return 0;
}

int JsonStreamCheck::on_open(void* check) {
    ++static_cast<JsonStreamCheck*>(check)->depth_;
    return 1;
}

int JsonStreamCheck::on_close(void* check) {
    auto& self = *static_cast<JsonStreamCheck*>(check);
    if (--self.depth_ == 0) self.ended_at_ = yajl_get_bytes_consumed(self.parser_.get());
    return 1;
}

yajl_handle_t* JsonStreamCheck::new_parser() {
    // yajl's order: null, boolean, integer, double, number, string, start map, map key, end map,
    // start array, end array.
    static const yajl_callbacks callbacks = {nullptr, nullptr, nullptr, nullptr, on_number, nullptr,
                                             on_open, nullptr, on_close, on_open, on_close};
    return yajl_alloc(&callbacks, nullptr, this);
}

JsonStreamCheck::JsonStreamCheck() : parser_(new_parser(), yajl_free) {
    // UTF-8 is checked here, more strictly than yajl does.
    if (parser_) yajl_config(parser_.get(), yajl_dont_validate_strings, 1);
    else undecided_ = true;
}

JsonStreamCheck::~JsonStreamCheck() = default;

void JsonStreamCheck::add(std::string_view piece) {
    if (undecided_) return;
    if (ended_) {
        add_outside_value(piece);
        return;
    }
    if (holds_any_of(piece, {'\0', '\v', '\f'})) {
        undecided_ = true;
        return;
    }
    if (!begun_) {
        const auto first = piece.find_first_not_of(json_white_space);
        if (first == std::string_view::npos) return;
        if (piece[first] != '{' && piece[first] != '[') {
            undecided_ = true;
            return;
        }
        begun_ = true;
    }
    add_utf8(piece);
    add_escapes(piece);
    if (undecided_) return;
    const auto parsed = yajl_parse(parser_.get(), reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
    if (ended_at_) {
        ended_ = true;
        add_outside_value(piece.substr(std::min(*ended_at_, piece.size())));
        return;
    }
    if (parsed != yajl_status_ok) undecided_ = true;
}

// After the value only white space may come.
void JsonStreamCheck::add_outside_value(std::string_view piece) {
    if (piece.find_first_not_of(json_white_space) != std::string_view::npos) undecided_ = true;
}

bool JsonStreamCheck::accepts() {
    if (!ended_ || !utf8_carry_.empty()) undecided_ = true;
    return !undecided_;
}

void JsonStreamCheck::add_utf8(std::string_view piece) {
    if (!utf8_carry_.empty()) {
        const std::size_t needed = sequence_length(static_cast<unsigned char>(utf8_carry_[0])) - utf8_carry_.size();
        const std::size_t taken = std::min(needed, piece.size());
        utf8_carry_.append(piece.substr(0, taken));
        piece.remove_prefix(taken);
        if (taken < needed) return;
        if (!is_utf8(utf8_carry_)) undecided_ = true;
        utf8_carry_.clear();
    }
    const std::size_t cut = incomplete_tail(piece);
    if (!is_utf8(piece.substr(0, cut))) undecided_ = true;
    utf8_carry_ = piece.substr(cut);
}

void JsonStreamCheck::add_escapes(std::string_view piece) {
    constexpr std::size_t kept = 3;  // an escape's first bytes before the one that tells
    std::string across = escape_tail_;
    across.append(piece.substr(0, kept));
    if (holds_surrogate_escape(across) || holds_surrogate_escape(piece)) undecided_ = true;
    if (piece.size() >= kept) escape_tail_ = piece.substr(piece.size() - kept);
    else escape_tail_ = across.substr(across.size() - std::min(across.size(), kept));
}

}  // namespace tessera::storage
