#include "shell/logic/file_scope.hpp"

#include <system_error>

namespace tessera::shell {

namespace fs = std::filesystem;

Result<fs::path> normalise_path(const std::string& text) {
    if (text.empty()) return fail("the path is empty");
    fs::path path(text);
    if (!path.is_absolute()) return fail("the path is not absolute: " + text);
    std::error_code error;
    auto resolved = fs::weakly_canonical(path.lexically_normal(), error);
    if (error) return fail("cannot resolve " + text + ": " + error.message());
    resolved = resolved.lexically_normal();
    if (resolved.has_relative_path() && !resolved.has_filename()) resolved = resolved.parent_path();
    return resolved;
}

bool is_within(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return true;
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
        if (!folder) continue;
        scope.entries_.push_back({std::move(folder).value(), descendants});
    }
    return scope;
}

bool FileScope::allows(const fs::path& normalised) const {
    for (const auto& entry : entries_) {
        if (normalised == entry.folder) return true;
        if (entry.with_descendants && is_within(normalised, entry.folder)) return true;
    }
    return false;
}

}  // namespace tessera::shell
