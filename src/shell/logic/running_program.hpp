#pragma once
#include <filesystem>
#include <string>

namespace tessera::shell {

// The file the running program was started from, or an empty path when it cannot be read.
// After an update has replaced that file, the kernel's link names the old image with a
// " (deleted)" mark; the path without the mark is where the new program now lives.
std::filesystem::path running_program();

// The path a /proc/self/exe link text stands for, without the kernel's " (deleted)" mark.
std::filesystem::path program_path_from_link(std::string link);

}  // namespace tessera::shell
