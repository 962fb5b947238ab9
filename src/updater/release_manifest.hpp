#pragma once
// The JSON release manifest in its two shapes: per-platform (`platforms` keyed by
// "{os}-{arch}") and single-platform (`url`, `signature` at the top level).
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "updater/semantic_version.hpp"

namespace tessera::updater {

inline constexpr const char* kPlatformKey = "linux-x86_64";

struct Release {
    std::string version;  // as the manifest writes it
    SemanticVersion semantic_version;
    std::optional<std::string> notes;
    std::optional<std::string> pub_date;
    std::string url;
    std::string signature;  // Base64 of the minisign signature file
    bool with_elevated_task = false;
};

// The failure text names what is wrong with the manifest.
Result<Release> parse_release_manifest(std::string_view json_text, std::string_view platform_key = kPlatformKey);

// Whether `release` is newer than the running version, in semantic-version precedence.
Result<bool> is_newer_than(const Release& release, std::string_view running_version);

}  // namespace tessera::updater
