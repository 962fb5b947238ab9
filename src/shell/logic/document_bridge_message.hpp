#pragma once

namespace tessera::shell {

// What the page's bridge in the web process (web_process/page_bridge.cpp) and the window's side
// of it (document_bridge.hpp) say to each other through WebKit's user messages.
//   asked:    name `document_bridge_read`, parameters "(s)": the read command's name;
//   answered: the same name, parameters "(ibs)": the status a scheme request would have (200
//             text, 204 nothing, otherwise a failure whose text is the body), whether the text
//             is ASCII JSON, and the body when it is not in the one memory file the message
//             carries.
inline constexpr const char* document_bridge_read = "tessera-read-document";
inline constexpr const char* document_bridge_ask_format = "(s)";
inline constexpr const char* document_bridge_answer_format = "(ibs)";

// The page's function: tesseraReadDocument(cmd, done), done(status, ascii, body); body is a
// Uint8Array of the text's bytes, or a string (a failure, or a text that came without a file).
inline constexpr const char* document_bridge_function = "tesseraReadDocument";

}  // namespace tessera::shell
