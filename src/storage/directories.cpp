/*
 * Creates a folder path from the front, one component at a time, accepting those that are folders
 * already.
 */
#include "storage/directories.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace tessera::storage {

std::error_code make_private_directories(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& component : folder) {
        partial /= component;
        // The root needs no mkdir, and a trailing slash, as in "/a/b/", yields an empty last
        // component.
        if (component.empty() || component == partial.root_path()) continue;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        const int error = errno;
        struct stat info {};
        // errno is saved above because stat may overwrite it. stat follows links, so a link to a
        // folder passes, while a plain file in the way returns EEXIST.
        if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        return {error, std::generic_category()};
    }
    return {};
}

}  // namespace tessera::storage
