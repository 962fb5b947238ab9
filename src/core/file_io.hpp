#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera {

// Whole-file helpers over an open descriptor; failures carry the OS description only, so
// each caller can frame them with its own action text.
// `spare`: capacity kept past the content, for a reader that looks ahead of the end (a JSON
// check then reads the text in place instead of copying it).
Result<std::string> read_all(int fd, std::size_t spare = 0);
Result<void> write_all(int fd, std::string_view bytes);

// fsync, repeated when a signal interrupts it.
int fsync_retrying(int fd);

// Makes a rename in `folder` durable; without it a power cut can bring the old file back.
// Best effort: the new content is already in place and readable.
void sync_folder(const std::filesystem::path& folder);

}  // namespace tessera
