#pragma once
#include <webkit2/webkit2.h>

#include "shell/logic/page_route.hpp"
#include "shell/shell_context.hpp"

namespace tessera::shell {

// Answers a scheme request with the response's status, headers and body (moved, not copied).
void finish_scheme_request(WebKitURISchemeRequest* request, SchemeResponse response);

// "tessera://app/…": the documents (see document_channel.hpp) and the embedded page files under the content security policy.
void register_page_scheme(WebKitWebContext* web_context, ShellContext& context);

// "asset://localhost/<absolute path>": read-only, cached favicons only.
void register_image_scheme(WebKitWebContext* web_context);

}  // namespace tessera::shell
