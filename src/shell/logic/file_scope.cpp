/*
 * Decides whether a path lies in the folders a capability may write in. `expand` turns the
 * patterns into normalised folders once, and `allows` compares a path with them; it does no
 * normalising itself, so callers pass what `normalise_path` returned.
 */
#include "shell/logic/file_scope.hpp"

#include <utility>

#include "core/path_containment.hpp"

namespace tessera::shell {

namespace fs = std::filesystem;

Result<fs::path> normalise_path(const std::string& text) {
    if (text.empty()) return fail("the path is empty");
    fs::path path(text);
    if (!path.is_absolute()) return fail("the path is not absolute: " + text);
    auto resolved = paths::resolve(path);
    if (!resolved) return fail("cannot resolve " + text + ": " + resolved.error());
    fs::path plain = std::move(resolved).value();
    // A trailing slash leaves an empty file name: "/a/b/" becomes "/a/b", so it compares equal to
    // the folder. "/" has no relative part and stays.
    if (plain.has_relative_path() && !plain.has_filename()) plain = plain.parent_path();
    return plain;
}

FileScope FileScope::expand(const std::vector<std::string>& patterns,
                            const std::map<std::string, fs::path>& folders) {
    FileScope scope;
    for (const auto& pattern : patterns) {
        std::string name = pattern;
        bool descendants = false;
        if (name.size() > 3 && name.ends_with("/**")) {
            name.resize(name.size() - 3);
            descendants = true;
        }
        auto found = folders.find(name);
        if (found == folders.end() || found->second.empty()) continue;
        auto folder = normalise_path(found->second.string());
        // Leaving a folder out only narrows the scope; with no entries, `allows` refuses every
        // path.
        if (!folder) continue;
        scope.entries_.push_back({std::move(folder).value(), descendants});
    }
    return scope;
}

bool FileScope::allows(const fs::path& normalised) const {
    for (const auto& entry : entries_) {
        if (normalised == entry.folder) return true;
        if (entry.with_descendants && paths::lies_within(normalised, entry.folder)) return true;
    }
    return false;
}

}  // namespace tessera::shell
