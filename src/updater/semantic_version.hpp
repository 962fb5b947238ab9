#pragma once
// Semantic versions (major.minor.patch, optional pre-release and build metadata) and their
// precedence order, which decides whether a release is newer than the running program.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace tessera::updater {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release;  // dot-separated identifiers, empty for a release
};

// Build metadata ("+...") is accepted and ignored, as precedence ignores it.
Result<SemanticVersion> parse_semantic_version(std::string_view text);

// Negative, zero or positive as `a` precedes, equals or follows `b`.
int compare(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace tessera::updater
