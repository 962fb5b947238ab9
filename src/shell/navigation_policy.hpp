#pragma once
#include <webkit2/webkit2.h>

namespace tessera::shell {

// The view stays on our own page: navigations to any other origin and new windows are refused.
void confine_navigation(WebKitWebView* view);

}  // namespace tessera::shell
