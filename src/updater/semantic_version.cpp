/*
 * Parses semantic versions into numbers and pre-release identifiers, and orders two of them. The
 * parser cuts the text from the right, first the build metadata and then the pre-release, which
 * leaves the three numbers. compare looks at the numbers first and at the identifiers only when
 * all three are equal. It relies on the parser having refused numeric identifiers with leading
 * zeros.
 */
#include "updater/semantic_version.hpp"

#include <algorithm>
#include <charconv>

#include "core/excerpt.hpp"
#include "core/split.hpp"

namespace tessera::updater {

namespace {

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool identifier_chars(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

// Numeric parts have no leading zeros ("01" is not a version number).
bool parse_number(std::string_view text, std::uint64_t& out) {
    if (!all_digits(text) || (text.size() > 1 && text[0] == '0')) return false;
    // from_chars reports overflow, so 18446744073709551616, one more than 64 bits can hold, is
    // refused instead of wrapping.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

int compare_identifiers(std::string_view a, std::string_view b) {
    const bool a_numeric = all_digits(a);
    const bool b_numeric = all_digits(b);
    if (a_numeric && b_numeric) {
        // Without leading zeros the longer number is the larger, so "9" comes before "10" although
        // its first character is greater. No conversion takes place, so identifiers too long for
        // 64 bits still compare correctly.
        if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
    // A numeric identifier precedes one with letters: 1.0.0-1 comes before 1.0.0-alpha.
    if (a_numeric != b_numeric) return a_numeric ? -1 : 1;
    // Plain character order, in which capitals come first: "Beta" precedes "alpha".
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

Result<SemanticVersion> parse_semantic_version(std::string_view text) {
    const std::string quoted = "\"" + excerpt(text) + "\"";
    auto core = text;
    std::string_view pre;
    // The plus sign is handled before the dash because build metadata may contain dashes: in
    // "1.0.0+a-b" the dash starts no pre-release.
    if (const auto plus = core.find('+'); plus != std::string_view::npos) {
        const auto build = core.substr(plus + 1);
        for (auto part : split(build, '.'))
            if (!identifier_chars(part)) return fail(quoted + " is not a semantic version");
        core = core.substr(0, plus);
    }
    if (const auto dash = core.find('-'); dash != std::string_view::npos) {
        pre = core.substr(dash + 1);
        core = core.substr(0, dash);
        // An empty `pre` later means that there is no pre-release, so "1.0.0-" has to be refused
        // here or it would pass as 1.0.0.
        if (pre.empty()) return fail(quoted + " is not a semantic version");
    }
    const auto numbers = split(core, '.');
    SemanticVersion version;
    if (numbers.size() != 3 || !parse_number(numbers[0], version.major) || !parse_number(numbers[1], version.minor) ||
        !parse_number(numbers[2], version.patch))
        return fail(quoted + " is not a semantic version");
    // "1.2.0-rc.1" ends up as 1, 2, 0 with the identifiers "rc" and "1".
    if (!pre.empty()) {
        for (auto part : split(pre, '.')) {
            if (!identifier_chars(part) || (all_digits(part) && part.size() > 1 && part[0] == '0'))
                return fail(quoted + " is not a semantic version");
            version.pre_release.emplace_back(part);
        }
    }
    return version;
}

int compare(const SemanticVersion& a, const SemanticVersion& b) {
    if (a.major != b.major) return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
    if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
    // A release follows every pre-release of the same numbers.
    if (a.pre_release.empty() || b.pre_release.empty()) {
        if (a.pre_release.empty() == b.pre_release.empty()) return 0;
        return a.pre_release.empty() ? 1 : -1;
    }
    const auto common = std::min(a.pre_release.size(), b.pre_release.size());
    for (std::size_t i = 0; i < common; ++i)
        if (const int order = compare_identifiers(a.pre_release[i], b.pre_release[i]); order != 0) return order;
    if (a.pre_release.size() == b.pre_release.size()) return 0;
    // When all shared identifiers are equal, the longer list is the later version: 1.0.0-alpha
    // precedes 1.0.0-alpha.1.
    return a.pre_release.size() < b.pre_release.size() ? -1 : 1;
}

}  // namespace tessera::updater
