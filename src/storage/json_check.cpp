#include "storage/json_check.hpp"

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace tessera::storage {

namespace {

// simdjson validates a multi-megabyte document an order of magnitude faster than nlohmann,
// and every save and load of a workspace runs this on the window's thread. It is stricter
// (number range, nesting depth), so its refusal is only a hint: nlohmann has the last word
// and gives the description.
bool fast_accept(std::string_view text) {
    simdjson::dom::parser parser;
    return parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).error() == simdjson::SUCCESS;
}

// nlohmann prefixes its descriptions with "[json.exception.parse_error.101] "; the rest is
// what the user can act on.
std::string description(const std::string& what) {
    if (what.starts_with("[json.exception.")) {
        if (auto end = what.find("] "); end != std::string::npos) return what.substr(end + 2);
    }
    return what;
}

}  // namespace

Result<void> check_json(std::string_view text) {
    if (fast_accept(text) || nlohmann::json::accept(text)) return {};
    try {
        [[maybe_unused]] const auto parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return fail(description(error.what()));
    }
    return fail("not a JSON value");
}

bool is_json(std::string_view text) { return fast_accept(text) || nlohmann::json::accept(text); }

}  // namespace tessera::storage
