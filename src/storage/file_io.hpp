#pragma once
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera::storage {

// Whole-file helpers over an open descriptor; failures carry the OS description only, so
// each caller can frame them with its own action text.
Result<std::string> read_all(int fd);
Result<void> write_all(int fd, std::string_view bytes);

}  // namespace tessera::storage
