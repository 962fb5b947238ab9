#include <fcntl.h>
#include <sys/stat.h>

#include <simdjson.h>

#include "core/file_descriptor.hpp"
#include "core/file_io.hpp"
#include "core/system_error.hpp"
#include "core/utf8_text.hpp"
#include "storage/data_dir.hpp"
#include "storage/documents.hpp"
#include "storage/json_check.hpp"

namespace tessera::storage {

namespace {

// The vectorised check keeps loading a large workspace cheap; the byte-wise one only runs to say
// where a bad file goes wrong.
Result<void> valid_utf8(std::string_view text, const std::string& failed) {
    if (simdjson::validate_utf8(text.data(), text.size())) return {};
    const auto offset = first_invalid_utf8(text).value_or(text.size());
    return fail(failed + "stream did not contain valid UTF-8 (invalid byte at offset " + std::to_string(offset) + ")");
}

}  // namespace

Result<std::optional<std::string>> read_document(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::optional<std::string>();

    const std::string failed = "Failed to read " + path_text(path) + ": ";
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return fail(failed + last_os_error_text());
    auto content = read_all(file.get(), json_check_padding);
    if (!content) return fail(failed + content.error());
    if (auto utf8 = valid_utf8(content.value(), failed); !utf8) return fail(utf8.error());
    return std::optional<std::string>(std::move(content).value());
}

Result<std::optional<MemoryFileText>> read_document_into_memory_file(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::optional<MemoryFileText>();

    const std::string failed = "Failed to read " + path_text(path) + ": ";
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return fail(failed + last_os_error_text());
    auto copy = memory_file_copy_of(file.get(), "tessera-document");
    if (!copy) return fail(failed + copy.error());
    if (auto utf8 = valid_utf8(copy.value().text.bytes(), failed); !utf8) return fail(utf8.error());
    return std::optional<MemoryFileText>(std::move(copy).value());
}

}  // namespace tessera::storage
