/*
 * Keeps a byte-for-byte copy of text that fails the JSON check, beside the document it was read
 * from. Blank or valid text ends the work at once; otherwise the folder is searched for a copy
 * with the same bytes, and only if none is found is a new file created, written and flushed. The
 * naming and the search share one prefix, so a later call recognises earlier copies.
 */
#include "storage/corrupt_copy.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "core/file_descriptor.hpp"
#include "core/file_io.hpp"
#include "core/system_error.hpp"
#include "storage/json_check.hpp"

namespace tessera::storage {

namespace fs = std::filesystem;

namespace {

bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string copy_prefix(const std::string& document_name) { return document_name + ".corrupt-"; }

// The size is compared first, so a copy of another length is ruled out without being read; a
// failure at any step counts as no match.
bool file_holds(const fs::path& file, std::string_view bytes) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != bytes.size() || error) return false;
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return false;
    auto content = read_all(fd.get());
    return content && content.value() == bytes;
}

// A folder that cannot be listed counts as holding no copy, so the text is then saved again rather
// than lost.
bool already_kept(const fs::path& document, std::string_view text) {
    const std::string prefix = copy_prefix(document.filename().string());
    std::error_code error;
    for (fs::directory_iterator it(document.parent_path(), error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix) && file_holds(it->path(), text)) return true;
    }
    return false;
}

// Opens a new file for the copy; a copy of other content made in the same second already
// has the plain name, so a counter is appended.
Result<std::pair<FileDescriptor, fs::path>> create_copy_file(const fs::path& document,
                                                             std::chrono::system_clock::time_point now) {
    const fs::path base = document.parent_path() / corrupt_copy_name(document.filename().string(), now);
    // O_EXCL makes a taken name fail with EEXIST instead of overwriting an earlier copy. The names
    // tried are the plain one, then "-1" up to "-99"; any other error ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = base;
        if (attempt > 0) candidate += "-" + std::to_string(attempt);
        FileDescriptor fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.valid()) return std::pair{std::move(fd), candidate};
        if (errno != EEXIST) return fail(last_os_error_text());
    }
    return fail("no free name for the copy");
}

}  // namespace

std::string corrupt_copy_name(const std::string& document_name, std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return copy_prefix(document_name) + stamp;
}

Result<void> keep_copy_if_not_json(const fs::path& document, std::string_view text, std::size_t readable_past_end,
                                   std::chrono::system_clock::time_point now) {
    if (is_blank(text) || check_json(text, readable_past_end)) return {};
    if (already_kept(document, text)) return {};

    auto created = create_copy_file(document, now);
    if (!created) return fail(created.error());
    auto& [fd, path] = created.value();
    auto written = write_all(fd.get(), text);
    if (written && ::fsync(fd.get()) != 0) written = fail(last_os_error_text());
    // A partly written copy is removed, as its bytes would not match the text in a later search.
    if (!written) {
        fd.close();
        ::unlink(path.c_str());
        return fail(written.error());
    }
    return {};
}

}  // namespace tessera::storage
