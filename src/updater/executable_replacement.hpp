#pragma once
// Installs an update on Linux by swapping the program file in place.
#include <filesystem>
#include <string_view>

#include "core/result.hpp"

namespace tessera::updater {

// Writes `contents` to a temporary file beside `target`, gives it the target's permission
// bits, syncs it and renames it over `target`, so the program file is either the old one or
// the complete new one. A running process keeps its old image until it restarts.
Result<void> replace_executable(const std::filesystem::path& target, std::string_view contents);

}  // namespace tessera::updater
