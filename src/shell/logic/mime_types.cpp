/*
 * Looks up a content type by the extension of a path's last part, ignoring letter case; a name
 * with no dot or an unknown extension gets application/octet-stream.
 */
#include "shell/logic/mime_types.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace tessera::shell {

namespace {

// Keep the size equal to the number of rows: a spare one would be an empty pair, which a name
// ending in a dot would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> types{{
    {"html", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"avif", "image/avif"},
    {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"txt", "text/plain"},
}};

}  // namespace

std::string_view mime_type_for(std::string_view path) {
    auto slash = path.rfind('/');
    // Cutting the folders off first keeps "/v1.2/readme" from getting the extension "2/readme".
    auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [known, type] : types)
        if (known == extension) return type;
    return "application/octet-stream";
}

}  // namespace tessera::shell
