#pragma once
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera {

// The gzip form of `bytes` (RFC 1952), at the fastest level: a large document answered to the
// page costs far less to carry compressed than as its full size, and the compression itself
// takes a fraction of what the page spends parsing the text.
Result<std::string> gzip_fast(std::string_view bytes);

}  // namespace tessera
