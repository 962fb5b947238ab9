/*
 * Loops over the raw read and write calls until the content has moved in full, since one call may
 * handle fewer bytes than asked.
 */
#include "storage/file_io.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/system_error.hpp"

namespace tessera::storage {

Result<std::string> read_all(int fd) {
    std::string content;
    struct stat info {};
    // Only a hint that saves regrowth: when fstat fails or reports size 0, the loop still reads to
    // the end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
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
        // After 4096 of 10000 bytes are written, the next turn sends the other 5904.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

}  // namespace tessera::storage
