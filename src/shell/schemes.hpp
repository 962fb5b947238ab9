#pragma once
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

// "tessera://app/…": the embedded page files under the content security policy.
void register_page_scheme(WebKitWebContext* web_context, ShellContext& context);

// "asset://localhost/<absolute path>": read-only, cached favicons only.
void register_image_scheme(WebKitWebContext* web_context);

}  // namespace tessera::shell
