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

namespace {

// Removes a left-over name without following it, so a planted link only loses itself.
bool remove_entry(int folder, const std::string& name) { return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT; }

// The replaced content stays reachable under {name}.prev. A hard link costs no copy; it is
// best effort, as the new content matters more than the old one's spare.
void keep_previous(int folder, const std::string& name) {
    const std::string previous = name + ".prev";
    if (!remove_entry(folder, previous)) return;
    (void)::linkat(folder, name.c_str(), folder, previous.c_str(), 0);
}

}  // namespace

std::filesystem::path temp_path_for(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp.replace_extension("json.tmp");
    return temp;
}

std::filesystem::path previous_path_for(const std::filesystem::path& target) {
    std::filesystem::path previous = target;
    previous += ".prev";
    return previous;
}

Result<FileReplacement> FileReplacement::open(const std::filesystem::path& target) {
    const std::filesystem::path folder_path = target.parent_path().empty() ? "." : target.parent_path();
    if (auto error = make_private_directories(folder_path)) return fail("Failed to create parent dir: " + error.message());
    FileDescriptor folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return fail("Failed to create parent dir: " + last_os_error_text());
    std::string name = target.filename().string();
    std::string temp = temp_path_for(target).filename().string();

    // Documents hold the password hash and the key file holds the key: owner only. The temp is
    // always a new file, never an existing one or a link's target.
    if (!remove_entry(folder.get(), temp)) return fail("Failed to create temp file: " + last_os_error_text());
    FileDescriptor file(::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.valid()) return fail("Failed to create temp file: " + last_os_error_text());
    (void)::fchmod(file.get(), 0600);  // the umask may have taken bits the mode did not give
    return FileReplacement(std::move(folder), std::move(file), std::move(name), std::move(temp));
}

Result<void> FileReplacement::write(std::string_view bytes) {
    if (auto written = write_all(file_.get(), bytes); !written) return fail("Failed to write temp file: " + written.error());
    return {};
}

Result<void> FileReplacement::commit(KeepPrevious keep, const std::function<Result<void>()>& confirm) {
    if (fsync_retrying(file_.get()) != 0) return fail("Failed to fsync temp file: " + last_os_error_text());
    if (confirm) {
        if (auto confirmed = confirm(); !confirmed) {
            discard();
            return confirmed;
        }
    }
    if (keep == KeepPrevious::yes) keep_previous(folder_.get(), name_);
    if (::renameat(folder_.get(), temp_.c_str(), folder_.get(), name_.c_str()) != 0)
        return fail("Failed to rename temp file to final: " + last_os_error_text());
    file_.close();
    (void)fsync_retrying(folder_.get());  // makes the rename durable
    return {};
}

void FileReplacement::discard() { (void)remove_entry(folder_.get(), temp_); }

Result<void> replace_atomically(const std::filesystem::path& target, std::string_view bytes, KeepPrevious keep,
                                const std::function<Result<void>()>& confirm) {
    auto replacement = FileReplacement::open(target);
    if (!replacement) return fail(replacement.error());
    if (auto written = replacement.value().write(bytes); !written) return written;
    return replacement.value().commit(keep, confirm);
}

}  // namespace tessera::storage
