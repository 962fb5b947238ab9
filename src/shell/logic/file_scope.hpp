#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace tessera::shell {

// Makes a path absolute and normalised: no "." or "..", symbolic links resolved for the part
// that exists. Relative paths are refused, since the page has no working folder to mean.
Result<std::filesystem::path> normalise_path(const std::string& text);

// The folders a capability may write in, from patterns of the form "$VAR" (the folder
// itself) and "$VAR/**" (the folder and everything below it).
class FileScope {
public:
    // Patterns naming an unknown or empty variable are left out.
    static FileScope expand(const std::vector<std::string>& patterns,
                            const std::map<std::string, std::filesystem::path>& folders);

    bool allows(const std::filesystem::path& normalised) const;

private:
    struct Entry {
        std::filesystem::path folder;
        bool with_descendants;
    };
    std::vector<Entry> entries_;
};

}  // namespace tessera::shell
