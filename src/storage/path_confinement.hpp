#pragma once
#include <string>

#include "core/file_descriptor.hpp"
#include "core/result.hpp"

namespace tessera::storage {

// The file commands accept only paths inside the data folder: the page is the less trusted
// side of the request channel and only ever builds paths there. The path is made absolute and
// normalised and must then lie below the data folder (as configured, or with its links
// resolved); the answer is the part below it ("" for the folder itself), to be opened with
// open_beneath from the folder's descriptor so that no link can lead out at the time of use.
// Fails with the plain reason ("path is outside the data folder").
Result<std::string> path_below_data_dir(const std::string& path);

// The data folder itself, opened for use as the root of open_beneath; errno tells why not.
FileDescriptor open_data_dir();

// The reason for a failed open_beneath: "path is outside the data folder" for a path that
// leads out, else the operating system's description.
std::string beneath_error_text(int error);

}  // namespace tessera::storage
