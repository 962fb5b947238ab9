#pragma once
#include <filesystem>
#include <system_error>

namespace tessera::storage {

// Creates `folder` and every missing parent with mode 0700: XDG folders are not private by
// default, and the data folder holds the password hash and possibly the key file.
// Folders that exist already are left as they are. Returns the first error.
std::error_code make_private_directories(const std::filesystem::path& folder);

}  // namespace tessera::storage
