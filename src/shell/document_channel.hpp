#pragma once
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

// Answers a request of the page scheme under the document route (see logic/document_route.hpp)
// and returns true; returns false for any other path, which is an ordinary page file.
bool answer_document_request(WebKitURISchemeRequest* request, ShellContext& context);

// Reads the workspace on a thread of its own before the page asks, in the form the page asks for
// it (see logic/read_ahead.hpp); call it before the page starts loading.
void read_app_data_ahead(ShellContext& context);

}  // namespace tessera::shell
