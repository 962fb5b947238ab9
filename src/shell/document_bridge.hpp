#pragma once
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

// The page's bridge: a module WebKit loads into the web process that gives our page its
// documents' reads in one memory file each and their writes in one memory file a piece
// (logic/document_bridge_message.hpp). Call before the first view is made; true when the module is there to load, false when the page reads through
// its scheme alone.
bool load_page_bridge(WebKitWebContext* web_context);

// Answers the bridge's requests from `view`, only while it shows our own page, with the same
// dispatcher, results and failure texts as the scheme's.
void answer_page_bridge(WebKitWebView* view, ShellContext& context);

}  // namespace tessera::shell
