#pragma once
#include <filesystem>

#include "core/result.hpp"

namespace tessera::paths {

// An absolute path in plain form: no "." or "..", symbolic links resolved for the part that
// exists, so neither ".." nor a link can lead somewhere other than the check saw. A trailing
// separator is kept. The failure text is the operating system's description.
Result<std::filesystem::path> resolve(const std::filesystem::path& absolute);

// True when `path` is `folder` itself or lies below it. Compared component by component, so
// "/x/Ombrel2" does not lie within "/x/Ombrel"; both are expected resolved.
bool lies_within(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace tessera::paths
