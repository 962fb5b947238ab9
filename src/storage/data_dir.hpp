#pragma once
#include <filesystem>

#include "core/result.hpp"

namespace tessera::storage {

// The per-user data folder "Ombrel" under the XDG user data folder. Looked up on every call,
// so a test (or a user) changing XDG_DATA_HOME is honoured at once.
Result<std::filesystem::path> data_dir();

// The data folder's path as text for the page (invalid UTF-8 replaced by U+FFFD).
std::string path_text(const std::filesystem::path& path);

}  // namespace tessera::storage
