/*
 * Turns a request path into a cache file by decoding it, normalising it and only then testing
 * where it lies, so "/cache/../x" is judged by its real place.
 */
#include "shell/logic/cached_favicon.hpp"

#include <glib.h>

#include <string>
#include <system_error>

#include "core/path_containment.hpp"
#include "shell/logic/file_scope.hpp"

namespace tessera::shell {

namespace fs = std::filesystem;

Result<fs::path> cached_favicon_file(std::string_view uri_path, const fs::path& favicon_folder) {
    std::string encoded(uri_path);
    char* decoded = g_uri_unescape_string(encoded.c_str(), nullptr);
    // GLib gives null for a broken escape and for an escaped NUL (%00).
    if (!decoded) return fail("malformed path");
    std::string text(decoded);
    g_free(decoded);
    if (text.find('\0') != std::string::npos) return fail("malformed path");

    auto path = normalise_path(text);
    auto folder = normalise_path(favicon_folder.string());
    if (!path || !folder) return fail("not found");
    if (path.value() == folder.value() || !paths::lies_within(path.value(), folder.value())) return fail("outside the favicon cache");
    std::error_code error;
    // With the error code, a failed lookup counts as not found instead of throwing.
    if (!fs::is_regular_file(path.value(), error)) return fail("not found");
    return path;
}

}  // namespace tessera::shell
