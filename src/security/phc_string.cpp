/*
 * Parses PHC hash strings and converts their unpadded Base64. The parser splits the text at '$'
 * and walks the fields once with a single index: each optional part either claims the current
 * field and advances, or leaves it for the next part. The first violation ends parsing with a
 * message quoting the offending piece. Salt and hash stay encoded, and decoding them is a separate
 * step for the caller.
 */
#include "security/phc_string.hpp"

#include "core/base64.hpp"
#include "core/excerpt.hpp"
#include "core/split.hpp"

namespace tessera::security {

namespace {

constexpr std::size_t kMaxNameLength = 32;

bool is_name_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }
bool is_b64_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
// Wider than the Base64 set, since parameter values and salts may also hold '.' and '-'. It leaves
// out '=', which parse_phc relies on to tell parameters from a salt.
bool is_value_char(char c) { return is_b64_char(c) || c == '.' || c == '-'; }

template <class Predicate>
bool all_of(std::string_view text, Predicate predicate) {
    for (char c : text) {
        if (!predicate(c)) return false;
    }
    return true;
}

bool is_name(std::string_view text) {
    return !text.empty() && text.size() <= kMaxNameLength && all_of(text, is_name_char);
}

// One spelling per number: "0" and "19" pass, "019" and "" do not.
bool is_canonical_decimal(std::string_view text) {
    return !text.empty() && all_of(text, [](char c) { return c >= '0' && c <= '9'; }) &&
           (text.size() == 1 || text[0] != '0');
}

std::string quoted(std::string_view text) { return "'" + excerpt(text) + "'"; }

// Turns "m=19456,t=2,p=1" into three pairs in their written order. The split is at the first '=',
// and a second one fails the value check, so "a=b=c" is refused.
Result<std::vector<std::pair<std::string, std::string>>> parse_parameters(std::string_view field) {
    std::vector<std::pair<std::string, std::string>> parameters;
    for (std::string_view item : split(field, ',')) {
        const std::size_t equals = item.find('=');
        // Without a '=' this takes the whole item, which the test below then rejects.
        const std::string_view name = item.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : item.substr(equals + 1);
        if (equals == std::string_view::npos || !is_name(name) || value.empty() || !all_of(value, is_value_char)) {
            return fail("invalid parameter " + quoted(item));
        }
        // A linear search over the pairs so far; refusing repeats means a reader never has to
        // choose between two values of one name.
        for (const auto& [known, _] : parameters) {
            if (known == name) return fail("duplicate parameter " + quoted(name));
        }
        parameters.emplace_back(name, value);
    }
    return parameters;
}

}  // namespace

Result<PhcString> parse_phc(std::string_view text) {
    if (text.empty() || text[0] != '$') return fail("expected '$' at the start");
    // The leading '$' is dropped first, so the algorithm identifier is field 0.
    // "$argon2id$v=19$m=19456,t=2,p=1$salt$hash" gives five fields.
    const std::vector<std::string_view> fields = split(text.substr(1), '$');
    std::size_t next = 0;

    PhcString phc;
    if (!is_name(fields[next])) return fail("invalid algorithm identifier " + quoted(fields[next]));
    phc.id = fields[next++];

    // Must run before the parameter test, because "v=19" also contains '=' and would be taken as a
    // parameter.
    if (next < fields.size() && fields[next].substr(0, 2) == "v=") {
        const std::string_view version = fields[next++].substr(2);
        if (!is_canonical_decimal(version)) return fail("invalid version " + quoted(version));
        phc.version = std::string(version);
    }
    // A '=' marks the parameter field: no valid salt or hash contains one, so a string without
    // parameters goes straight on to its salt.
    if (next < fields.size() && fields[next].find('=') != std::string_view::npos) {
        auto parameters = parse_parameters(fields[next++]);
        if (!parameters) return fail(parameters.error());
        phc.parameters = std::move(parameters).value();
    }
    if (next < fields.size()) {
        const std::string_view salt = fields[next++];
        if (salt.empty() || !all_of(salt, is_value_char)) return fail("invalid salt " + quoted(salt));
        phc.salt = std::string(salt);
    }
    // Known by position alone, so a hash can only follow a salt.
    if (next < fields.size()) {
        const std::string_view hash = fields[next++];
        if (hash.empty() || !all_of(hash, is_b64_char)) return fail("invalid hash " + quoted(hash));
        phc.hash = std::string(hash);
    }
    if (next < fields.size()) return fail("unexpected field after the hash");
    return phc;
}

std::string phc_base64_encode(std::string_view bytes) {
    std::string text = base64::encode(bytes);
    // 16 bytes encode to 24 characters ending in "==", leaving 22. For empty input the search
    // gives npos, and adding 1 wraps to 0, which erases nothing.
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

Result<std::string> phc_base64_decode(std::string_view text) {
    if (text.find('=') != std::string_view::npos) return fail("padding is not allowed");
    // One leftover character carries 6 bits, less than a byte, so no input encodes to such a
    // length.
    if (text.size() % 4 == 1) return fail("invalid length " + std::to_string(text.size()));
    std::string padded(text);
    // Length 22 gets two '=', 43 gets one. The outer modulo makes it zero, not four, when the
    // length is already a multiple of 4.
    padded.append((4 - padded.size() % 4) % 4, '=');
    return base64::decode(padded);
}

}  // namespace tessera::security
