#include "storage/path_confinement.hpp"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/open_beneath.hpp"
#include "core/path_containment.hpp"
#include "core/system_error.hpp"
#include "storage/data_dir.hpp"

namespace tessera::storage {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOutside = "path is outside the data folder";

std::optional<std::string> relative_within(const fs::path& path, const fs::path& folder) {
    if (!paths::lies_within(path, folder)) return std::nullopt;
    // The folder's trailing separator, if any, does not count as a component.
    std::size_t skip = 0;
    for (const auto& part : folder) skip += part.empty() ? 0 : 1;
    fs::path relative;
    std::size_t index = 0;
    for (const auto& part : path) {
        if (index++ >= skip) relative /= part;
    }
    return relative.string();
}

}  // namespace

Result<std::string> path_below_data_dir(const std::string& path) {
    if (path.empty()) return fail("path is empty");
    // The OS would stop reading the name at a NUL, so the checked and the used path would differ.
    if (path.find('\0') != std::string::npos) return fail("path contains a NUL character");
    auto folder = data_dir();
    if (!folder) return fail(folder.error());
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (error) return fail(error.message());

    // Where the path lies is only worked out here; links are judged again at the time of use.
    const fs::path plain_folder = fs::absolute(folder.value(), error).lexically_normal();
    if (auto below = relative_within(absolute, plain_folder)) return *below;
    auto real_folder = paths::resolve(plain_folder);
    if (!real_folder) return fail(real_folder.error());
    if (auto below = relative_within(absolute, real_folder.value())) return *below;
    // Reached through another link to the folder (a linked home, say).
    auto real_path = paths::resolve(absolute);
    if (!real_path) return fail(real_path.error());
    if (auto below = relative_within(real_path.value(), real_folder.value())) return *below;
    return fail(kOutside);
}

FileDescriptor open_data_dir() {
    auto folder = data_dir();
    if (!folder) {
        errno = ENOENT;
        return FileDescriptor();
    }
    return FileDescriptor(::open(folder.value().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

std::string beneath_error_text(int error) { return leads_outside(error) ? kOutside : os_error_text(error); }

}  // namespace tessera::storage
