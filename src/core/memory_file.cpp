/*
 * Creates anonymous memory files, fills them and locks them against change. memory_file_with runs
 * the steps in the one order that works, create, write, seal, since the write seal refuses every
 * later write.
 */
#include "core/memory_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>

#include <string>

#include "core/file_io.hpp"
#include "core/system_error.hpp"

namespace tessera {

Result<FileDescriptor> new_memory_file(std::string_view name) {
    // Without MFD_ALLOW_SEALING the kernel would refuse the later F_ADD_SEALS call.
    FileDescriptor file(::memfd_create(std::string(name).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.valid()) return fail("a memory file could not be made: " + last_os_error_text());
    return file;
}

Result<void> seal_memory_file(int fd) {
    // F_SEAL_SEAL also blocks adding further seals, so the set is final.
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0)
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

}  // namespace tessera
