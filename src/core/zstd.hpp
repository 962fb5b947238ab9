#pragma once
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera {

// The Zstandard form of `bytes` (one frame that states its content size, RFC 8878), at a fast
// level: a large document answered to the page costs far less to carry compressed than as its
// full size, and zstd's frames decode several times faster than gzip's in the page.
Result<std::string> zstd_fast(std::string_view bytes);

}  // namespace tessera
