#pragma once
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

// Answers a request of the page scheme under the document route (see logic/document_route.hpp)
// and returns true; returns false for any other path, which is an ordinary page file.
bool answer_document_request(WebKitURISchemeRequest* request, ShellContext& context);

}  // namespace tessera::shell
