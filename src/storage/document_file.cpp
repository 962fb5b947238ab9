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

// The document's content as `take` gets it from the open file, checked as UTF-8, with the
// document's name in every failure; nullopt when there is no document.
template <class Content, class Take, class Text>
Result<std::optional<Content>> read_utf8_document(const std::filesystem::path& path, const Take& take, const Text& text_of) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::optional<Content>();

    const std::string failed = "Failed to read " + path_text(path) + ": ";
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return fail(failed + last_os_error_text());
    Result<Content> content = take(file.get());
    if (!content) return fail(failed + content.error());
    if (auto utf8 = valid_utf8(text_of(content.value()), failed); !utf8) return fail(utf8.error());
    return std::optional<Content>(std::move(content).value());
}

}  // namespace

Result<std::optional<std::string>> read_document(const std::filesystem::path& path) {
    return read_utf8_document<std::string>(
        path, [](int fd) { return read_all(fd, json_check_padding); },
        [](const std::string& text) { return std::string_view(text); });
}

Result<std::optional<MemoryFileText>> read_document_into_memory_file(const std::filesystem::path& path) {
    return read_utf8_document<MemoryFileText>(
        path, [](int fd) { return memory_file_copy_of(fd, "tessera-document"); },
        [](const MemoryFileText& copy) { return copy.text.bytes(); });
}

}  // namespace tessera::storage
