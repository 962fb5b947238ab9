#include "storage/json_check.hpp"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "core/excerpt.hpp"
#include "core/huge_pages.hpp"

namespace tessera::storage {

namespace {

static_assert(json_check_padding >= simdjson::SIMDJSON_PADDING);

// The parser's buffers for a document of `size` bytes, allocated and not yet touched, where a
// large document's tape, strings and structural indexes take a page fault per 4 KiB (a fifth of
// the check at 100 000 links). The sizes given are the least simdjson allocates for that size.
// simdjson has no way to place its buffers; the members used here are public but marked private,
// so a simdjson that moves them fails to build here rather than misbehaves.
void in_huge_pages(simdjson::dom::parser& parser, std::size_t size) {
    ask_for_huge_pages(parser.doc.tape.get(), size * sizeof(std::uint64_t));
    ask_for_huge_pages(parser.doc.string_buf.get(), size);
    if (parser.implementation)
        ask_for_huge_pages(parser.implementation->structural_indexes.get(), size * sizeof(std::uint32_t));
}

// simdjson validates a multi-megabyte document an order of magnitude faster than nlohmann,
// and every save and load of a workspace runs this. It is stricter (number range, nesting
// depth), so its refusal is only a hint that nlohmann confirms.
bool fast_accept(std::string_view text, std::size_t readable_past_end) {
    simdjson::dom::parser parser;
    if (parser.allocate(text.size()) != simdjson::SUCCESS) return false;
    in_huge_pages(parser, text.size());
    const bool padded = readable_past_end >= json_check_padding;
    return parser.parse(text.data(), text.size(), /*realloc_if_needed=*/!padded).error() == simdjson::SUCCESS;
}

// Reads the text without building a tree, so refusing a huge document costs no more memory
// than the nesting it reaches; keeps the first error's description.
class FirstError : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        message = error.what();
        return false;
    }
    std::string message;
};

// nlohmann prefixes its descriptions with "[json.exception.parse_error.101] " and quotes the
// token it stopped in ("last read: '…'", "number overflow parsing '…'"), which may be most of
// the input.
std::string description(std::string what) {
    if (what.starts_with("[json.exception.")) {
        if (auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    }
    for (std::string_view marker : {"last read: '", "parsing '"}) {
        auto start = what.find(marker);
        if (start == std::string::npos) continue;
        start += marker.size();
        const auto end = what.rfind('\'');
        if (end != std::string::npos && end >= start) {
            what = what.substr(0, start) + excerpt(std::string_view(what).substr(start, end - start)) + what.substr(end);
        }
        break;
    }
    return what;
}

}  // namespace

Result<void> check_json(std::string_view text, std::size_t readable_past_end) {
    // JSON text never holds a NUL (strings escape control characters), and nlohmann would
    // take one for the end of the input and accept whatever follows.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return fail("parse error at byte " + std::to_string(nul + 1) + ": unexpected NUL character");
    if (fast_accept(text, readable_past_end)) return {};
    FirstError first_error;
    if (nlohmann::json::sax_parse(text, &first_error)) return {};
    return fail(description(first_error.message.empty() ? "not a JSON value" : first_error.message));
}

bool is_json(std::string_view text) { return check_json(text).ok(); }

}  // namespace tessera::storage
