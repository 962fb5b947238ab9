/*
 * Decides whether an address belongs to an origin by comparing the parts GLib's URI parser finds,
 * so text that does not parse never matches.
 */
#include "shell/logic/page_origin.hpp"

#include <glib.h>

#include <string>

namespace tessera::shell {

bool is_page_origin(std::string_view uri, const PageOrigin& origin) {
    std::string text(uri);
    GUri* parsed = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!parsed) return false;
    const char* scheme = g_uri_get_scheme(parsed);
    const char* host = g_uri_get_host(parsed);
    bool own = scheme && host && origin.scheme == scheme && origin.host == host &&
               g_uri_get_port(parsed) == -1 && g_uri_get_userinfo(parsed) == nullptr;
    g_uri_unref(parsed);
    return own;
}

}  // namespace tessera::shell
