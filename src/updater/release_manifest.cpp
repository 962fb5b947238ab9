/*
 * Turns the text of a release manifest into a checked Release and compares its version with the
 * running one. parse_release_manifest reads the version, then the optional metadata, then the
 * download entry into one Release, and the first failure ends the read with a text that says what
 * was wrong. The download entry is taken from under `platforms` when that member exists and from
 * the top level otherwise. is_newer_than uses the semantic version stored during parsing, so the
 * manifest's version text is parsed just once.
 */
#include "updater/release_manifest.hpp"

#include <nlohmann/json.hpp>

#include "updater/rfc3339.hpp"

namespace tessera::updater {

namespace {

using Json = nlohmann::json;

// A member that is absent or null counts as not given; any other non-string is an error.
Result<std::optional<std::string>> optional_string(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::optional<std::string>{};
    if (!it->is_string()) return fail(std::string("`") + name + "` is not a string");
    return std::optional<std::string>{it->get<std::string>()};
}

// `where` is appended to each failure text so that the reader can tell which download entry is
// meant; it is empty for a single-platform manifest.
Result<std::string> required_string(const Json& object, const char* name, const std::string& where) {
    auto value = optional_string(object, name);
    if (!value) return fail(value.error() + where);
    if (!value.value()) return fail(std::string("`") + name + "` is missing" + where);
    // An empty address or signature would offer an update that can never be installed.
    if (value.value()->empty()) return fail(std::string("`") + name + "` is empty" + where);
    return std::move(*value.value());
}

// A failure can leave `release` partly filled, for example with a url but a rejected
// `with_elevated_task`. The caller then returns the error and drops the object.
Result<void> read_entry(const Json& entry, const std::string& where, Release& release) {
    if (!entry.is_object()) return fail("the download entry" + where + " is not an object");
    auto url = required_string(entry, "url", where);
    if (!url) return fail(url.error());
    auto signature = required_string(entry, "signature", where);
    if (!signature) return fail(signature.error());
    release.url = std::move(url).value();
    release.signature = std::move(signature).value();
    if (const auto it = entry.find("with_elevated_task"); it != entry.end() && !it->is_null()) {
        if (!it->is_boolean()) return fail("`with_elevated_task` is not a boolean" + where);
        release.with_elevated_task = it->get<bool>();
    }
    return {};
}

Result<void> read_version(const Json& manifest, Release& release) {
    // `name` is consulted only when `version` is absent. A `version` that is present but null
    // still selects `version` and is reported as missing, even if `name` holds a usable value.
    const char* member = manifest.contains("version") ? "version" : "name";
    auto version = optional_string(manifest, member);
    if (!version) return fail(version.error());
    if (!version.value()) return fail("`version` is missing");
    // The text moves into `release` first because `bare` is a view into it; `release.version` must
    // stay unchanged until parsing is over. It keeps its leading "v", while the semantic version
    // is parsed without it.
    release.version = std::move(*version.value());
    std::string_view bare = release.version;
    if (!bare.empty() && bare[0] == 'v') bare.remove_prefix(1);  // "v1.5.0" as release tags write it
    auto parsed = parse_semantic_version(bare);
    if (!parsed) return fail("`" + std::string(member) + "` " + parsed.error());
    release.semantic_version = std::move(parsed).value();
    return {};
}

// The date is checked but stored as written, with its own offset and fraction.
Result<void> read_metadata(const Json& manifest, Release& release) {
    auto notes = optional_string(manifest, "notes");
    if (!notes) return fail(notes.error());
    release.notes = std::move(notes).value();
    auto date = optional_string(manifest, "pub_date");
    if (!date) return fail(date.error());
    if (date.value()) {
        if (auto checked = check_rfc3339(*date.value()); !checked) return fail("`pub_date` " + checked.error());
    }
    release.pub_date = std::move(date).value();
    return {};
}

}  // namespace

Result<Release> parse_release_manifest(std::string_view json_text, std::string_view platform_key) {
    // The `false` turns exceptions off, so malformed text yields a discarded value, tested on the
    // next line.
    Json manifest = Json::parse(json_text, nullptr, false);
    if (manifest.is_discarded()) return fail("the release manifest is not valid JSON");
    if (!manifest.is_object()) return fail("the release manifest is not a JSON object");
    Release release;
    if (auto version = read_version(manifest, release); !version) return fail(version.error());
    if (auto metadata = read_metadata(manifest, release); !metadata) return fail(metadata.error());
    const std::string key(platform_key);
    // The mere presence of `platforms` picks the per-platform shape. If it is null or lacks the
    // key, reading fails even when a top-level `url` is there.
    if (const auto platforms = manifest.find("platforms"); platforms != manifest.end()) {
        if (!platforms->is_object()) return fail("`platforms` is not an object");
        const auto entry = platforms->find(key);
        if (entry == platforms->end()) return fail("the release manifest has no entry for " + key);
        if (auto read = read_entry(*entry, " in `platforms." + key + "`", release); !read) return fail(read.error());
    } else if (auto read = read_entry(manifest, "", release); !read) {
        return fail(read.error());
    }
    return release;
}

Result<bool> is_newer_than(const Release& release, std::string_view running_version) {
    auto running = parse_semantic_version(running_version);
    if (!running) return fail("the running version " + running.error());
    // Strictly greater: 1.5.0 is not newer than 1.5.0, nor than 1.5.0+build7. The running version
    // gets no "v" stripping, so "v1.5.0" there is an error.
    return compare(release.semantic_version, running.value()) > 0;
}

}  // namespace tessera::updater
