/*
 * Resolves paths to a plain form and tests containment on them.
 */
#include "core/path_containment.hpp"

#include <algorithm>
#include <system_error>

namespace tessera::paths {

namespace fs = std::filesystem;

Result<fs::path> resolve(const fs::path& absolute) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(absolute.lexically_normal(), error);
    if (error) return fail(error.message());
    return resolved.lexically_normal();
}

bool lies_within(const fs::path& path, const fs::path& folder) {
    auto folder_end = folder.end();
    // "/x/a/" ends in an empty component that neither "/x/a" nor "/x/a/b" has in that place;
    // dropping it lets both match.
    if (!folder.empty() && folder.filename().empty()) --folder_end;  // trailing separator
    return std::mismatch(folder.begin(), folder_end, path.begin(), path.end()).first == folder_end;
}

}  // namespace tessera::paths
