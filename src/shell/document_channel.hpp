#pragma once
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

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

// Gets the response to a document read on the main thread, exactly once: run on the host worker
// in the order of the other requests, or the read ahead's answer when it is this one.
using ResponseReply = std::function<void(SchemeResponse)>;
void answer_document_read(ShellContext& context, ReadAsk ask, ResponseReply on_main);

// The same for one piece of a document written in pieces (logic/document_pieces.hpp), its bytes
// read on the worker by `read` (a failure there fails the upload): 204 while more are due, and
// for the last once the document is written.
using PieceRead = std::function<Result<DocumentPieces::HeldBytes>()>;
inline const std::string body_unreadable = "request refused: its body could not be read: ";
void answer_document_piece(ShellContext& context, std::string cmd, DocumentPiece piece, PieceRead read, ResponseReply on_main);

}  // namespace tessera::shell
