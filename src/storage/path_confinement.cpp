#include "storage/path_confinement.hpp"

#include <system_error>

#include "core/path_containment.hpp"
#include "storage/data_dir.hpp"

namespace tessera::storage {

namespace fs = std::filesystem;

namespace {

Result<fs::path> resolved(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return fail(error.message());
    return paths::resolve(absolute);
}

}  // namespace

Result<fs::path> confine_to_data_dir(const std::string& path) {
    if (path.empty()) return fail("path is empty");
    // The OS would stop reading the name at a NUL, so the checked and the used path would differ.
    if (path.find('\0') != std::string::npos) return fail("path contains a NUL character");
    auto folder = data_dir();
    if (!folder) return fail(folder.error());
    auto real_folder = resolved(folder.value());
    if (!real_folder) return fail(real_folder.error());
    auto real_path = resolved(path);
    if (!real_path) return fail(real_path.error());
    if (!paths::lies_within(real_path.value(), real_folder.value())) return fail("path is outside the data folder");
    return real_path;
}

}  // namespace tessera::storage
