/*
 * Saves, looks up, deletes and reads files inside the data folder, with contents passed as base64.
 * The commands first turn the given path into one relative to the data folder, then open that
 * folder and reach the file through its descriptor with open_beneath. Saving creates missing
 * folders on the way. For the others a missing file is an ordinary outcome: false, success or
 * nullopt.
 */
#include "storage/file_commands.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/base64.hpp"
#include "core/file_descriptor.hpp"
#include "core/file_io.hpp"
#include "core/open_beneath.hpp"
#include "core/split.hpp"
#include "core/system_error.hpp"
#include "storage/data_dir.hpp"
#include "storage/directories.hpp"
#include "storage/path_confinement.hpp"

namespace tessera::storage {

namespace {

// Every open below goes through the data folder's descriptor, so what was checked is what is
// used even when the folders change meanwhile.
struct Located {
    FileDescriptor folder;
    std::string relative;
};

// Splits off the last name after dropping trailing slashes: "images/links/a.png" gives
// "images/links" and "a.png", "images/" gives an empty folder and "images". A lone "/" is kept by
// the loop and gives two empty parts.
std::pair<std::string, std::string> split_last(const std::string& relative) {
    std::string trimmed = relative;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) return {"", trimmed};
    return {trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

// Creates the folders leading to `relative` (mode 0700), each by name within its parent's
// descriptor. Fails with "Failed to create directory: …" or, for a link leading out,
// "Failed to write file: path is outside the data folder".
Result<void> make_folders_beneath(int root, const std::string& relative) {
    const std::string folder_part = split_last(relative).first;
    const auto folders = split(folder_part, '/');
    std::string partial;
    // A duplicate, because parent is replaced in the loop and closes what it holds; the caller's
    // root must stay open.
    FileDescriptor parent(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (auto name : folders) {
        // Doubled slashes and "." add nothing, so "a//b/./c.txt" creates "a" and then "a/b".
        if (name.empty() || name == ".") continue;
        partial += (partial.empty() ? "" : "/") + std::string(name);
        // EEXIST does not yet mean a folder is there; the open below decides that.
        if (::mkdirat(parent.get(), std::string(name).c_str(), 0700) != 0 && errno != EEXIST)
            return fail("Failed to create directory: " + last_os_error_text());
        // Opened from root with the whole path so far, not from parent with one name, so that a
        // link is judged against the data folder. The new descriptor is where the next mkdirat
        // works.
        parent = open_beneath(root, partial, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (parent.valid()) continue;
        if (leads_outside(errno)) return fail("Failed to write file: " + beneath_error_text(errno));
        // A file where a folder should be is reported as mkdir would report it.
        return fail("Failed to create directory: " + os_error_text(errno == ENOTDIR ? EEXIST : errno));
    }
    return {};
}

}  // namespace

Result<void> save_file_bytes(const std::string& path, const std::string& base64_data) {
    // Decoding and the path check come before anything touches the disk, so bad input leaves no
    // folders behind.
    auto bytes = base64::decode(base64_data);
    if (!bytes) return fail("Invalid base64 data: " + bytes.error());
    auto relative = path_below_data_dir(path);
    if (!relative) return fail("Failed to write file: " + relative.error());

    // On a first save the data folder may not exist yet, and the descriptor below needs it.
    if (auto folder = data_dir(); folder) {
        if (auto error = make_private_directories(folder.value())) return fail("Failed to create directory: " + error.message());
    }
    FileDescriptor root = open_data_dir();
    if (!root.valid()) return fail("Failed to write file: " + last_os_error_text());
    if (auto made = make_folders_beneath(root.get(), relative.value()); !made) return made;
    // Unlike replace_atomically, this writes in place: existing content is cut to nothing at the
    // open. A new file gets 0666 less the umask, while the folders created above it are 0700.
    FileDescriptor file = open_beneath(root.get(), relative.value(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (!file.valid()) return fail("Failed to write file: " + beneath_error_text(errno));
    if (auto written = write_all(file.get(), bytes.value()); !written) return fail("Failed to write file: " + written.error());
    // Some file systems report a failed write only at close, so its result counts as part of the
    // save.
    if (file.close() != 0) return fail("Failed to write file: " + last_os_error_text());
    return {};
}

bool file_exists(const std::string& path) {
    auto relative = path_below_data_dir(path);
    if (!relative) return false;
    FileDescriptor root = open_data_dir();
    // O_PATH needs no read permission on the file, so an unreadable file still exists here, and so
    // does a folder. Failures of any kind give false.
    return root.valid() && open_beneath(root.get(), relative.value(), O_PATH | O_CLOEXEC).valid();
}

Result<void> delete_file(const std::string& path) {
    auto relative = path_below_data_dir(path);
    if (!relative) return fail("Failed to delete file: " + relative.error());
    FileDescriptor root = open_data_dir();
    if (!root.valid()) {
        // Without a data folder there is nothing to delete, which counts as done. The same holds
        // for a missing file below, so deleting twice succeeds.
        if (errno == ENOENT) return {};
        return fail("Failed to delete file: " + last_os_error_text());
    }
    // A link is judged by where it leads, as for the other commands; the entry removed is the
    // name itself, inside a folder held open.
    if (!open_beneath(root.get(), relative.value(), O_PATH | O_CLOEXEC).valid()) {
        if (errno == ENOENT) return {};
        return fail("Failed to delete file: " + beneath_error_text(errno));
    }
    const auto [folder_part, name] = split_last(relative.value());
    FileDescriptor folder = open_beneath(root.get(), folder_part, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (!folder.valid()) return fail("Failed to delete file: " + beneath_error_text(errno));
    // These names stand for a folder itself and not for an entry in one, so they get the error for
    // a folder without trying.
    if (name.empty() || name == "." || name == "/") return fail("Failed to delete file: " + os_error_text(EISDIR));
    // With flags 0 unlinkat refuses folders, so this command removes no directory. ENOENT is
    // accepted because the file may have gone since it was opened above.
    if (::unlinkat(folder.get(), name.c_str(), 0) != 0 && errno != ENOENT)
        return fail("Failed to delete file: " + last_os_error_text());
    return {};
}

Result<std::optional<std::string>> read_file_base64(const std::string& path) {
    auto relative = path_below_data_dir(path);
    if (!relative) return fail("Failed to read file: " + relative.error());
    FileDescriptor root = open_data_dir();
    if (!root.valid()) {
        if (errno == ENOENT) return std::optional<std::string>();
        return fail("Failed to read file: " + last_os_error_text());
    }
    // Without O_NONBLOCK, opening a FIFO would hang until someone writes to it; for regular files
    // the flag changes nothing.
    FileDescriptor file = open_beneath(root.get(), relative.value(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (!file.valid()) {
        // A missing file is nullopt, which keeps it apart from an empty file, whose answer is an
        // empty string.
        if (errno == ENOENT) return std::optional<std::string>();
        return fail("Failed to read file: " + beneath_error_text(errno));
    }
    auto content = read_all(file.get());
    if (!content) return fail("Failed to read file: " + content.error());
    return std::optional<std::string>(base64::encode(content.value()));
}

}  // namespace tessera::storage
