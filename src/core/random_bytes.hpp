#pragma once
#include <cstddef>
#include <string>

#include "core/result.hpp"

namespace tessera {

// Bytes from the operating system's cryptographic random source.
Result<std::string> random_bytes(std::size_t count);

}  // namespace tessera
