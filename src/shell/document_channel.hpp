#pragma once
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <variant>

#include "core/memory_file.hpp"
#include "shell/shell_context.hpp"

namespace tessera::shell {

// Answers a request of the page scheme under the document route (see logic/document_route.hpp)
// and returns true; returns false for any other path, which is an ordinary page file.
bool answer_document_request(WebKitURISchemeRequest* request, ShellContext& context);

// The workspace's read as the page asks for it, through its bridge in the web process or not.
ReadAsk page_read_of_app_data(bool through_bridge);

// Reads the workspace on a thread of its own before the page asks, in the form the page asks for
// it (see logic/read_ahead.hpp); call it before the page starts loading.
void read_app_data_ahead(ShellContext& context, ReadAsk ask);

// Gets the response to a document command on the main thread, exactly once: run on the host
// worker in the order of the other requests, or the read ahead's answer when it is this one. A
// write's text comes from `body`, read on the worker (a failure there refuses the write): read
// into a string, or a sealed memory file mapped where it lies.
using ResponseReply = std::function<void(SchemeResponse)>;
using BodyText = std::variant<std::string, MappedMemoryFile>;
using BodyRead = std::function<Result<BodyText>()>;
void answer_document_command(ShellContext& context, ReadAsk ask, BodyRead body, ResponseReply on_main);

}  // namespace tessera::shell
