/*
 * Tests how a release manifest is read and how its version is compared with the running one. Two
 * tables drive parameterised tests: one pairs JSON texts with the expected fields or a piece of
 * the error, the other pairs offered versions with the answer to "is it newer". The version cases
 * also pass through the manifest parser, so both steps are tested together. A last test checks the
 * order of pre-release versions directly.
 */
#include "updater/release_manifest.hpp"

#include <cctype>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tessera::updater {
namespace {

// One row of the table below. A non-null error marks a row that must be refused, and the fields
// for success are then not looked at. Rows use designated initialisers, so they must name the
// fields in the order declared here.
struct ManifestCase {
    const char* name;
    const char* json;
    // Expected on success:
    const char* version = nullptr;
    const char* url = nullptr;
    // Optional, so that an absent value differs from an empty text.
    std::optional<std::string> notes = std::nullopt;
    std::optional<std::string> pub_date = std::nullopt;
    bool with_elevated_task = false;
    // Expected on failure (a part of the failure text):
    const char* error = nullptr;
};

// Rows with an error are refusals, the others must parse. Short values such as "u" and "s" are
// enough because the parser only asks for text that is not empty; the address and signature are
// not examined further. A version is returned as written, so "v1.5.0" keeps its v. In the date
// rows, 2024-02-29 exists and second 60 is allowed as a leap second, while month 13 and 2025-02-29
// are refused. An error inside a platform entry also names that entry.
const ManifestCase kManifestCases[] = {
    {.name = "per-platform shape",
     .json = R"({"version":"1.5.0","notes":"Faster search\n\nFixes","pub_date":"2026-12-01T10:00:00Z",
                "platforms":{"windows-x86_64":{"url":"https://w/x.msi","signature":"c2ln"},
                             "linux-x86_64":{"url":"https://l/tessera","signature":"c2ln"}}})",
     .version = "1.5.0", .url = "https://l/tessera", .notes = "Faster search\n\nFixes", .pub_date = "2026-12-01T10:00:00Z"},
    {.name = "single-platform shape",
     .json = R"({"version":"2.0.0","url":"https://l/tessera","signature":"c2ln","with_elevated_task":true})",
     .version = "2.0.0", .url = "https://l/tessera", .with_elevated_task = true},
    {.name = "name instead of version",
     .json = R"({"name":"1.4.3","url":"https://l/tessera","signature":"c2ln"})", .version = "1.4.3", .url = "https://l/tessera"},
    {.name = "version wins over name",
     .json = R"({"version":"1.6.0","name":"Tessera 1.6","url":"u","signature":"s"})", .version = "1.6.0", .url = "u"},
    {.name = "tag-style version", .json = R"({"version":"v1.5.0","url":"u","signature":"s"})", .version = "v1.5.0", .url = "u"},
    {.name = "null notes and date count as absent",
     .json = R"({"version":"1.5.0","notes":null,"pub_date":null,"url":"u","signature":"s"})", .version = "1.5.0", .url = "u"},
    {.name = "date with fraction and offset",
     .json = R"({"version":"1.5.0","pub_date":"2024-02-29T23:59:60.123+05:30","url":"u","signature":"s"})",
     .version = "1.5.0", .url = "u", .pub_date = "2024-02-29T23:59:60.123+05:30"},

    {.name = "missing platform key",
     .json = R"({"version":"1.5.0","platforms":{"windows-x86_64":{"url":"u","signature":"s"}}})",
     .error = "the release manifest has no entry for linux-x86_64"},
    {.name = "bad date", .json = R"({"version":"1.5.0","pub_date":"2026-13-01T00:00:00Z","url":"u","signature":"s"})",
     .error = "`pub_date` \"2026-13-01T00:00:00Z\" is not an RFC 3339 date and time"},
    {.name = "date without time", .json = R"({"version":"1.5.0","pub_date":"2026-12-01","url":"u","signature":"s"})",
     .error = "is not an RFC 3339 date and time"},
    {.name = "February 29 outside a leap year",
     .json = R"({"version":"1.5.0","pub_date":"2025-02-29T00:00:00Z","url":"u","signature":"s"})",
     .error = "is not an RFC 3339 date and time"},
    {.name = "no version", .json = R"({"url":"u","signature":"s"})", .error = "`version` is missing"},
    {.name = "version not semantic", .json = R"({"version":"1.5","url":"u","signature":"s"})",
     .error = "`version` \"1.5\" is not a semantic version"},
    {.name = "leading zero", .json = R"({"name":"1.05.0","url":"u","signature":"s"})",
     .error = "`name` \"1.05.0\" is not a semantic version"},
    {.name = "version not a string", .json = R"({"version":150,"url":"u","signature":"s"})", .error = "`version` is not a string"},
    {.name = "no signature in the entry", .json = R"({"version":"1.5.0","platforms":{"linux-x86_64":{"url":"u"}}})",
     .error = "`signature` is missing in `platforms.linux-x86_64`"},
    {.name = "no url at the top level", .json = R"({"version":"1.5.0","signature":"s"})", .error = "`url` is missing"},
    {.name = "empty url in the entry",
     .json = R"({"version":"1.5.0","platforms":{"linux-x86_64":{"url":"","signature":"s"}}})",
     .error = "`url` is empty in `platforms.linux-x86_64`"},
    {.name = "empty signature at the top level", .json = R"({"version":"1.5.0","url":"u","signature":""})",
     .error = "`signature` is empty"},
    {.name = "not JSON", .json = "<html>502</html>", .error = "the release manifest is not valid JSON"},
    {.name = "not an object", .json = R"(["1.5.0"])", .error = "the release manifest is not a JSON object"},
};

// Adds no state and only ties the row type to the test.
class ManifestParsing : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestParsing, ReadsOrRefuses) {
    const auto& c = GetParam();
    auto release = parse_release_manifest(c.json);
    if (c.error) {
        ASSERT_FALSE(release.ok());
        // Looks for a part of the text, so a row may leave out the beginning of the message, as
        // "is not an RFC 3339 date and time" does.
        EXPECT_NE(release.error().find(c.error), std::string::npos) << release.error();
        // Leaving here is necessary: version and url are null in these rows, and comparing a
        // string with a null pointer is undefined.
        return;
    }
    ASSERT_TRUE(release.ok()) << release.error();
    EXPECT_EQ(release.value().version, c.version);
    EXPECT_EQ(release.value().url, c.url);
    // Two empty optionals are equal, so a row that leaves out notes demands that the parser found
    // none. The date works the same way.
    EXPECT_EQ(release.value().notes, c.notes);
    EXPECT_EQ(release.value().pub_date, c.pub_date);
    EXPECT_EQ(release.value().with_elevated_task, c.with_elevated_task);
}

// Builds test names from the rows. GoogleTest takes only letters, digits and underscores and needs
// unique names, so "per-platform shape" becomes "per_platform_shape", and two rows must not end up
// with the same result.
INSTANTIATE_TEST_SUITE_P(Shapes, ManifestParsing, ::testing::ValuesIn(kManifestCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (auto& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// An offered version and whether it beats the running 1.4.2 used by the test.
struct VersionCase {
    const char* offered;
    bool newer;
};

// 1.4.10 is newer because the parts are compared as numbers, where 10 is above 2; as text it would
// come first. 1.4.3-rc.1 comes before 1.4.3 but still after 1.4.2. A leading v changes nothing.
const VersionCase kVersionCases[] = {
    {"1.4.2", false},        {"1.4.1", false},         {"1.3.9", false},        {"0.9.0", false},
    {"1.4.3", true},         {"1.5.0", true},          {"2.0.0", true},         {"1.4.10", true},
    {"1.4.2-beta.1", false},  // a pre-release precedes its release
    {"1.4.3-rc.1", true},    {"1.4.2+build.7", false},  // build metadata does not count
    {"v1.4.2", false},       {"v1.5.0", true},
};

class VersionComparison : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionComparison, AgainstTheRunningVersion) {
    const auto& c = GetParam();
    // Wraps the version in the smallest manifest that parses, so a failure to read it shows up
    // before the comparison.
    auto release = parse_release_manifest(std::string(R"({"version":")") + c.offered + R"(","url":"u","signature":"s"})");
    ASSERT_TRUE(release.ok()) << release.error();
    auto newer = is_newer_than(release.value(), "1.4.2");
    ASSERT_TRUE(newer.ok()) << newer.error();
    EXPECT_EQ(newer.value(), c.newer) << c.offered;
}

// Without a name generator these tests are numbered by row, so the failure message prints the
// offered version.
INSTANTIATE_TEST_SUITE_P(Table, VersionComparison, ::testing::ValuesIn(kVersionCases));

TEST(SemanticVersionOrder, PreReleaseIdentifiers) {
    // The ordering example of the semantic-versioning rules, smallest first.
    const char* ordered[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                             "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0"};
    // Compares each neighbouring pair, seven for eight entries, in both directions, so a
    // comparison that ignored the order of its arguments would fail. The list covers a shorter
    // version before its extension, numbers before words (alpha.1, alpha.beta) and numeric order
    // (beta.2, beta.11).
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        auto lower = parse_semantic_version(ordered[i]);
        auto higher = parse_semantic_version(ordered[i + 1]);
        // Both must have parsed before value() is used on them.
        ASSERT_TRUE(lower.ok() && higher.ok());
        EXPECT_LT(compare(lower.value(), higher.value()), 0) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(compare(higher.value(), lower.value()), 0);
    }
}

}  // namespace
}  // namespace tessera::updater
