#pragma once
#include <filesystem>

namespace tessera::storage {

// The temporary file an atomic replacement writes through: the file name's extension
// replaced by "json.tmp" (app.json → app.json.tmp, .keyfile → .keyfile.json.tmp).
std::filesystem::path temp_path_for(const std::filesystem::path& target);

// Where a replacement that keeps the previous content leaves it: app.json → app.json.prev.
std::filesystem::path previous_path_for(const std::filesystem::path& target);

}  // namespace tessera::storage
