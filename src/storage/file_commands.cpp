#include "storage/file_commands.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base64.hpp"
#include "core/file_descriptor.hpp"
#include "core/file_io.hpp"
#include "core/system_error.hpp"
#include "storage/directories.hpp"
#include "storage/path_confinement.hpp"

namespace tessera::storage {

namespace {

bool attributes_exist(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

Result<void> save_file_bytes(const std::string& path, const std::string& base64_data) {
    auto bytes = base64::decode(base64_data);
    if (!bytes) return fail("Invalid base64 data: " + bytes.error());
    auto target = confine_to_data_dir(path);
    if (!target) return fail("Failed to write file: " + target.error());

    if (auto folder = target.value().parent_path(); !folder.empty()) {
        if (auto error = make_private_directories(folder)) return fail("Failed to create directory: " + error.message());
    }
    FileDescriptor file(::open(target.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.valid()) return fail("Failed to write file: " + last_os_error_text());
    if (auto written = write_all(file.get(), bytes.value()); !written) return fail("Failed to write file: " + written.error());
    if (file.close() != 0) return fail("Failed to write file: " + last_os_error_text());
    return {};
}

bool file_exists(const std::string& path) {
    auto target = confine_to_data_dir(path);
    return target && attributes_exist(target.value());
}

Result<void> delete_file(const std::string& path) {
    auto target = confine_to_data_dir(path);
    if (!target) return fail("Failed to delete file: " + target.error());
    if (!attributes_exist(target.value())) return {};
    if (::unlink(target.value().c_str()) != 0) return fail("Failed to delete file: " + last_os_error_text());
    return {};
}

Result<std::optional<std::string>> read_file_base64(const std::string& path) {
    auto target = confine_to_data_dir(path);
    if (!target) return fail("Failed to read file: " + target.error());
    if (!attributes_exist(target.value())) return std::optional<std::string>();
    FileDescriptor file(::open(target.value().c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return fail("Failed to read file: " + last_os_error_text());
    auto content = read_all(file.get());
    if (!content) return fail("Failed to read file: " + content.error());
    return std::optional<std::string>(base64::encode(content.value()));
}

}  // namespace tessera::storage
