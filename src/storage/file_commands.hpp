#pragma once
#include <optional>
#include <string>

#include "core/result.hpp"

namespace tessera::storage {

// Picture files and identifiers. Paths are confined to the data folder.
Result<void> save_file_bytes(const std::string& path, const std::string& base64_data);
bool file_exists(const std::string& path);
Result<void> delete_file(const std::string& path);
Result<std::optional<std::string>> read_file_base64(const std::string& path);
// Fails only when the system's random source does; a repeated identifier would be worse.
Result<std::string> generate_uuid();

}  // namespace tessera::storage
