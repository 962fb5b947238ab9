/*
 * Reads, writes and syncs through file descriptors, carrying on after interrupted calls and
 * partial transfers. Reading and writing report the system's error text, while syncing a folder
 * reports nothing.
 */
#include "core/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_descriptor.hpp"
#include "core/huge_pages.hpp"
#include "core/system_error.hpp"

namespace tessera {

Result<std::string> read_all(int fd, std::size_t spare) {
    std::string content;
    struct stat info {};
    // The size only reserves room. The loop below reads until the end of the file, so a file that
    // grew or reports size 0 is still read whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) content = roomy_string(static_cast<std::size_t>(info.st_size) + spare);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return content;
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(last_os_error_text());
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

Result<void> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(last_os_error_text());
        }
        // A write may take only part of the bytes; the next round continues with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

int fsync_retrying(int fd) {
    int status;
    do status = ::fsync(fd);
    while (status != 0 && errno == EINTR);
    return status;
}

void sync_folder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened is skipped silently.
    if (dir.valid()) (void)fsync_retrying(dir.get());
}

}  // namespace tessera
