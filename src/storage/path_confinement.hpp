#pragma once
#include <filesystem>
#include <string>

#include "core/result.hpp"

namespace tessera::storage {

// The file commands accept only paths inside the data folder: the page is the less trusted
// side of the request channel and only ever builds paths there. The path is made absolute
// and normalised, and symbolic links are resolved for the part that exists, so neither ".."
// nor a link can lead outside. Returns the resolved path, or the plain reason for refusing
// ("path is outside the data folder").
Result<std::filesystem::path> confine_to_data_dir(const std::string& path);

}  // namespace tessera::storage
