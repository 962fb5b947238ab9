#pragma once
#include <filesystem>
#include <string_view>

#include "core/result.hpp"

namespace tessera::shell {

// The file the image scheme may serve for a request path (percent-encoded absolute path):
// only an existing regular file inside `favicon_folder`; everything else is refused.
Result<std::filesystem::path> cached_favicon_file(std::string_view uri_path, const std::filesystem::path& favicon_folder);

}  // namespace tessera::shell
