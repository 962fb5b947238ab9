#pragma once
#include <string_view>

#include "core/file_descriptor.hpp"
#include "core/result.hpp"

namespace tessera {

// An anonymous file in memory holding `bytes`, sealed so that nobody holding it can change or
// resize it: a large text handed to another process as a descriptor instead of through a
// message, which would copy it twice more on the way.
Result<FileDescriptor> memory_file_with(std::string_view name, std::string_view bytes);

}  // namespace tessera
