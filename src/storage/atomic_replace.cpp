#include "storage/atomic_replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/file_descriptor.hpp"
#include "core/file_io.hpp"
#include "core/system_error.hpp"
#include "storage/directories.hpp"
#include "storage/documents.hpp"

namespace tessera::storage {

std::filesystem::path temp_path_for(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp.replace_extension("json.tmp");
    return temp;
}

Result<void> replace_atomically(const std::filesystem::path& target, const std::string& bytes) {
    const std::filesystem::path temp = temp_path_for(target);
    const std::filesystem::path folder = temp.parent_path();
    if (!folder.empty()) {
        if (auto error = make_private_directories(folder)) return fail("Failed to create parent dir: " + error.message());
    }

    // Documents hold the password hash and the key file holds the key: owner only. A stale
    // temp file keeps its old mode through O_TRUNC, hence the explicit fchmod.
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!file.valid()) return fail("Failed to create temp file: " + last_os_error_text());
    (void)::fchmod(file.get(), 0600);

    if (auto written = write_all(file.get(), bytes); !written) return fail("Failed to write temp file: " + written.error());
    if (fsync_retrying(file.get()) != 0) return fail("Failed to fsync temp file: " + last_os_error_text());
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("Failed to rename temp file to final: " + last_os_error_text());
    file.close();
    sync_folder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

}  // namespace tessera::storage
