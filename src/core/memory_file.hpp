#pragma once
#include <cstddef>
#include <string_view>

#include "core/file_descriptor.hpp"
#include "core/result.hpp"

namespace tessera {

// Anonymous files in memory: a large text handed to another process as a descriptor instead of
// through a message, which would copy it twice more on the way. Sealed once written, so that
// nobody holding one can change or resize it.
Result<FileDescriptor> new_memory_file(std::string_view name);
Result<void> seal_memory_file(int fd);

// A sealed memory file holding `bytes`.
Result<FileDescriptor> memory_file_with(std::string_view name, std::string_view bytes);

// The bytes of a sealed memory file, read where they lie: a large document from another process
// is then neither copied nor faulted into fresh memory (at 100 000 links reading it into a text
// took longer than writing it to disk). Only a file nobody can write, shrink or grow any more is
// mapped, so what was checked is what gets written.
class MappedMemoryFile {
public:
    MappedMemoryFile() = default;
    MappedMemoryFile(const MappedMemoryFile&) = delete;
    MappedMemoryFile& operator=(const MappedMemoryFile&) = delete;
    MappedMemoryFile(MappedMemoryFile&& other) noexcept;
    MappedMemoryFile& operator=(MappedMemoryFile&& other) noexcept;
    ~MappedMemoryFile();

    std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }
    // The rest of the last page, zeros, readable as the JSON check reads ahead of the end.
    std::size_t readable_past_end() const { return mapped_ - size_; }

private:
    friend Result<MappedMemoryFile> map_sealed_memory_file(int fd);
    void unmap();
    void* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;
};

// Fails for a file that is not sealed against writing, shrinking and growing.
Result<MappedMemoryFile> map_sealed_memory_file(int fd);

// A sealed memory file with its bytes mapped.
struct MemoryFileText {
    FileDescriptor file;
    MappedMemoryFile text;
};

// A sealed memory file holding what `fd` reads from where it stands to its end, copied by the
// kernel: a large file then passes through no buffer of ours, whose fresh memory costs more to
// fill than the copy itself.
Result<MemoryFileText> memory_file_copy_of(int fd, std::string_view name);

}  // namespace tessera
