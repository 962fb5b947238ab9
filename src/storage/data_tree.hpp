#pragma once
#include <array>
#include <filesystem>
#include <string_view>

#include "core/result.hpp"

namespace tessera::storage {

// The folders init_app_dirs creates, in order. "images/profile" is made on first use.
inline constexpr std::array<std::string_view, 3> kTreeFolders = {"data", "images/links", "cache/favicons"};
// The folders reset removes, in order; anything else in the data folder stays.
inline constexpr std::array<std::string_view, 3> kResetFolders = {"data", "images", "cache"};

// Creates the tree under `data_folder`; fails with "Failed to create directory {path}: {error}".
Result<void> create_tree(const std::filesystem::path& data_folder);

// The document paths inside the data folder.
std::filesystem::path app_document(const std::filesystem::path& data_folder);
std::filesystem::path secrets_document(const std::filesystem::path& data_folder);
// Where the workspace key lives when the credential store cannot keep it.
std::filesystem::path key_file_document(const std::filesystem::path& data_folder);

}  // namespace tessera::storage
