#pragma once
#include <webkit2/webkit2.h>

#include "shell/shell_context.hpp"

namespace tessera::shell {

inline constexpr const char* channel_name = "tessera";

// The page's requests ({cmd, args} through window.webkit.messageHandlers.tessera) go to the
// dispatcher; each gets exactly one reply. Only our own page, in the main frame, is heard.
void attach_request_channel(WebKitUserContentManager* content_manager, ShellContext& context);

}  // namespace tessera::shell
