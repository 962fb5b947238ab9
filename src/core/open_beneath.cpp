/*
 * Opens a path below a root folder while refusing to leave it. open_beneath tries the kernel's
 * openat2 first; once that answers ENOSYS, a process-wide flag sends this and later calls to a
 * walk that opens one component at a time. Both routes report failure through errno, which
 * leads_outside then judges.
 */
#include "core/open_beneath.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "core/split.hpp"

namespace tessera {

namespace {

constexpr int kAttempts = 64;

int openat2_beneath(int root, const std::string& relative, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<__u64>(flags);
    // openat2 rejects a nonzero mode with EINVAL unless the flags create a file.
    how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0;; ++attempt) {
        const long fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
        // EAGAIN: a rename elsewhere raced the lookup; the kernel asks for a retry.
        if (fd >= 0 || (errno != EAGAIN && errno != EINTR) || attempt == kAttempts) return static_cast<int>(fd);
    }
}

// Without openat2: every component is opened on its own with O_NOFOLLOW, so links are refused
// outright (even those that stay inside) rather than followed unchecked.
int walk_without_links(int root, const std::string& relative, int flags, mode_t mode) {
    std::vector<std::string> parts;
    for (auto part : split(relative, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            errno = EXDEV;
            return -1;
        }
        parts.emplace_back(part);
    }
    // split leaves an empty part after a trailing slash, which the loop drops: "a/b/" becomes a
    // and b, so O_DIRECTORY below restores the demand for a folder.
    const bool wants_folder = !relative.empty() && relative.back() == '/';
    if (parts.empty()) return ::openat(root, ".", flags, mode);
    // A duplicate, so that the walk can replace its folder at each step while the caller's root
    // stays open.
    FileDescriptor folder(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (std::size_t i = 0; i + 1 < parts.size() && folder.valid(); ++i)
        folder = FileDescriptor(::openat(folder.get(), parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) return -1;
    return ::openat(folder.get(), parts.back().c_str(), flags | O_NOFOLLOW | (wants_folder ? O_DIRECTORY : 0), mode);
}

}  // namespace

FileDescriptor open_beneath(int root, std::string_view relative, int flags, mode_t mode) {
    const std::string path = relative.empty() ? std::string(".") : std::string(relative);
    static std::atomic<bool> has_openat2 = true;
    if (has_openat2) {
        const int fd = openat2_beneath(root, path, flags, mode);
        // Only ENOSYS falls through; another error is the kernel's verdict on this path and must
        // not be retried by the other route.
        if (fd >= 0 || errno != ENOSYS) return FileDescriptor(fd);
        has_openat2 = false;
    }
    return FileDescriptor(walk_without_links(root, path, flags, mode));
}

bool leads_outside(int error) { return error == EXDEV || error == ELOOP; }

}  // namespace tessera
