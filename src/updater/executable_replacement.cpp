/*
 * Replaces a program file through a temporary sibling: stat the target, then create, write, set
 * the mode, sync, close and rename, and last sync the folder. The order matters, as the rename is
 * what makes the new content visible, and a failure before it leaves the old program untouched.
 * Failures after the temporary file exists try to unlink it before returning.
 */
#include "updater/executable_replacement.hpp"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.hpp"
#include "core/system_error.hpp"

namespace tessera::updater {

namespace {

Failure install_failure(const std::string& detail) { return fail("Failed to install the update: " + detail); }

bool read_only_error(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

Result<void> replace_executable(const std::filesystem::path& target, std::string_view contents) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return install_failure("cannot read " + target.string() + ": " + os_error_text(errno));
    const auto folder = target.parent_path();
    // Same folder as the target, because rename cannot move a file across file systems. mkostemp
    // overwrites the six X characters in place, so temp then holds the real name.
    std::string temp = (folder / ".tessera-update-XXXXXX").string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (read_only_error(error))
            return install_failure("the install folder " + folder.string() + " is read-only (" + os_error_text(error) +
                                   "). Update Tessera with the package manager that installed it.");
        return install_failure("cannot create a file in " + folder.string() + ": " + os_error_text(error));
    }
    // For use only while fd is open; the steps from close onwards unlink by themselves, so the
    // descriptor is not closed twice.
    auto abandon = [&](const std::string& detail) {
        ::close(fd);
        ::unlink(temp.c_str());
        return install_failure(detail);
    };
    if (auto written = write_all(fd, contents); !written) return abandon("cannot write " + temp + ": " + written.error());
    // mkostemp creates the file for its owner only. The mask drops the file type bits: 0100755
    // gives 0755.
    if (::fchmod(fd, info.st_mode & 07777) != 0) return abandon("cannot set the permissions of " + temp + ": " + os_error_text(errno));
    if (fsync_retrying(fd) != 0) return abandon("cannot write " + temp + ": " + os_error_text(errno));
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return install_failure("cannot write " + temp + ": " + os_error_text(errno));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return install_failure("cannot replace " + target.string() + ": " + os_error_text(error));
    }
    sync_folder(folder);
    return {};
}

}  // namespace tessera::updater
