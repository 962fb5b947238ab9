#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "commands/dispatcher.hpp"
#include "core/memory_file.hpp"
#include "core/result.hpp"
#include "shell/logic/page_route.hpp"

namespace tessera::shell {

// Documents travel as the bytes of a request to the page's own scheme: the script-message
// channel converts every character and costs seconds on a large workspace.
//   GET  tessera://app/~host/read_app_data       → the document text as the response body
//   POST tessera://app/~host/write_app_data      ← the document text as the request body
// (the same for the secrets document). The dispatcher answers them like any other request.
// WebKit hands a scheme response to the page in 8 KiB pieces, one main-loop turn each: a read
// that asks for it (`Accept: application/zstd`) gets its text compressed, many times fewer
// pieces.
inline constexpr std::string_view document_route_prefix = "/~host/";
inline constexpr std::string_view zstd_content_type = "application/zstd";

// The form the page asked a read's text in. Only the exact zstd type asks for zstd: a form is
// never guessed. The page's bridge in the web process (document_bridge.hpp) asks for the text in
// a memory file, which it copies into the page's memory in one go.
enum class AnswerForm { plain, zstd, memory_file };
AnswerForm answer_form(std::string_view accept);

// A read may also ask (`Tessera-Text: ascii-json`) for its text with every character beyond
// ASCII written as a JSON escape, which the page turns into a string without decoding UTF-8; the
// answer says so with the same header when it is (see core/json_ascii.hpp for when it is not).
inline constexpr std::string_view text_form_header = "Tessera-Text";
inline constexpr std::string_view ascii_json_text_form = "ascii-json";
enum class TextForm { as_is, ascii_json };
TextForm text_form(std::string_view header);

struct DocumentRoute {
    std::string cmd;
    // The request body is the command's `jsonStr` argument.
    bool body_is_document = false;
};

// nullopt when the path is not a document path (an ordinary page file). A document path with
// an unknown name or the wrong method is a failure whose text the page gets as the reason.
std::optional<Result<DocumentRoute>> document_route(std::string_view method, std::string_view path);

// 200 with the text of a string result, 204 for null, 500 with the failure text as the body;
// all plain text, except a 200 asked for as zstd, which is the zstd frame of the text with the
// zstd content type, a 200 asked for in a memory file, which is that (plain text when the file
// cannot be made), and a 200 asked for as ASCII JSON text, which is that when it can be.
// Compresses: call it on the host worker, never on the window's thread.
SchemeResponse document_response(Result<commands::Json> result, AnswerForm form = AnswerForm::plain,
                                 TextForm text = TextForm::as_is);

// The same response, in a memory file, to a read answered in one (Dispatcher::
// dispatch_document_read): that very file when its text needs no change for the form asked.
SchemeResponse memory_file_response(const Result<std::optional<MemoryFileText>>& read, TextForm text);

}  // namespace tessera::shell
