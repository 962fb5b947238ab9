#pragma once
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

}  // namespace tessera
