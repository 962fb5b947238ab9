#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera::shell {

// One page file as the build embedded it: brotli-compressed, with its original size because
// the one-shot decoder needs the exact output length.
struct EmbeddedFile {
    std::string_view path;  // absolute, e.g. "/index.html"
    const unsigned char* data;
    std::size_t compressed_size;
    std::size_t original_size;
};

// The table generated at build time from the page build.
std::span<const EmbeddedFile> embedded_page_files();

Result<std::string> decompress(const EmbeddedFile& file);

}  // namespace tessera::shell
