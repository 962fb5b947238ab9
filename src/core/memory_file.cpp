/*
 * Makes anonymous memory files, fills them, seals them against change and maps sealed ones for
 * reading. The order is fixed: all bytes are written first, then the seals are set, and only then
 * will map_sealed_memory_file() accept the file. memory_file_copy_of() runs the whole path for an
 * open descriptor, letting the kernel copy where it can. MappedMemoryFile owns the mapping and
 * releases it once, however often it is moved.
 */
#include "core/memory_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "core/file_io.hpp"
#include "core/system_error.hpp"

namespace tessera {

Result<FileDescriptor> new_memory_file(std::string_view name) {
    // The name is copied because memfd_create needs a terminated string. Without MFD_ALLOW_SEALING
    // the later F_ADD_SEALS would be refused.
    FileDescriptor file(::memfd_create(std::string(name).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.valid()) return fail("a memory file could not be made: " + last_os_error_text());
    return file;
}

namespace {
// Shared by sealing and by the check before mapping, so both agree on what counts as sealed.
constexpr int content_seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
}

Result<void> seal_memory_file(int fd) {
    // F_SEAL_SEAL also closes the set of seals itself. Nothing can be written afterwards, so this
    // must come last.
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SEAL | content_seals) != 0)
        return fail("a memory file could not be sealed: " + last_os_error_text());
    return {};
}

Result<FileDescriptor> memory_file_with(std::string_view name, std::string_view bytes) {
    auto file = new_memory_file(name);
    if (!file) return file;
    if (auto written = write_all(file.value().get(), bytes); !written)
        return fail("a memory file could not be filled: " + written.error());
    if (auto sealed = seal_memory_file(file.value().get()); !sealed) return fail(sealed.error());
    return file;
}

// The source is left empty, so its destructor does not unmap the range now owned here.
MappedMemoryFile::MappedMemoryFile(MappedMemoryFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

MappedMemoryFile& MappedMemoryFile::operator=(MappedMemoryFile&& other) noexcept {
    // Without this check a self-move would unmap the bytes it is about to keep.
    if (this != &other) {
        unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

MappedMemoryFile::~MappedMemoryFile() { unmap(); }

void MappedMemoryFile::unmap() {
    // Unmaps the rounded length that was mapped, not the text's size.
    if (data_) ::munmap(data_, mapped_);
    data_ = nullptr;
    size_ = mapped_ = 0;
}

Result<MappedMemoryFile> map_sealed_memory_file(int fd) {
    const int seals = ::fcntl(fd, F_GET_SEALS);
    if (seals < 0) return fail("not a memory file: " + last_os_error_text());
    // Checked before the size is read: once sealed, the file cannot shrink under the mapping.
    if ((seals & content_seals) != content_seals) return fail("the memory file is not sealed");
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(last_os_error_text());
    MappedMemoryFile mapped;
    // mmap refuses a length of zero, so an empty file gives an object with no mapping and empty
    // bytes().
    if (info.st_size == 0) return mapped;
    const auto size = static_cast<std::size_t>(info.st_size);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages. With 4096-byte pages, 5000 bytes map 8192 and leave 3192 readable
    // past the end; exactly 8192 bytes leave none.
    const std::size_t length = (size + page - 1) / page * page;
    void* data = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) return fail("the memory file could not be mapped: " + last_os_error_text());
    mapped.data_ = data;
    mapped.size_ = size;
    mapped.mapped_ = length;
    return mapped;
}

namespace {

// What sendfile cannot take (a source it cannot map: a directory, a pipe) goes through a buffer,
// and fails as a read of it fails.
Result<void> copy_through_buffer(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count == 0) return {};
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(last_os_error_text());
        }
        if (auto written = write_all(to, {buffer, static_cast<std::size_t>(count)}); !written) return written;
    }
}

Result<void> copy_to_end(int from, int to) {
    for (bool first = true;; first = false) {
        // Both file offsets advance in the kernel, so a short copy just continues. With full
        // calls, 2.5 GiB takes 1, 1 and 0.5 GiB, then a zero ends the loop.
        const ssize_t copied = ::sendfile(to, from, nullptr, std::size_t{1} << 30);
        if (copied == 0) return {};
        if (copied > 0 || errno == EINTR) continue;
        // Only on the first call, when nothing has been copied yet; a later EINVAL is a real
        // failure.
        if (first && errno == EINVAL) return copy_through_buffer(from, to);
        return fail(last_os_error_text());
    }
}

}  // namespace

Result<MemoryFileText> memory_file_copy_of(int fd, std::string_view name) {
    auto file = new_memory_file(name);
    if (!file) return fail(file.error());
    if (auto copied = copy_to_end(fd, file.value().get()); !copied) return fail(copied.error());
    if (auto sealed = seal_memory_file(file.value().get()); !sealed) return fail(sealed.error());
    auto mapped = map_sealed_memory_file(file.value().get());
    if (!mapped) return fail(mapped.error());
    // The mapping does not depend on the descriptor staying open, so either member may be moved
    // away or released first.
    return MemoryFileText{std::move(file).value(), std::move(mapped).value()};
}

}  // namespace tessera
