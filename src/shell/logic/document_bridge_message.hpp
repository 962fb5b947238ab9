#pragma once

namespace tessera::shell {

// What the page's bridge in the web process (web_process/page_bridge.cpp) and the window's side
// of it (document_bridge.hpp) say to each other through WebKit's user messages.
//   a read:   name `document_bridge_read`, parameters "(s)": the read command's name;
//   a write:  name `document_bridge_write`, parameters "(ss)": the write command's name and the
//             piece's name as a piece request names it (logic/document_pieces.hpp), with the
//             piece's bytes in the one memory file the message carries; a document goes a piece
//             a message, as the page makes them;
//   answered: the same name, parameters "(ibs)": the status a scheme request would have (200
//             text, 204 nothing, otherwise a failure whose text is the body), whether the text
//             is ASCII JSON, and the body when it is not in the one memory file the message
//             carries.
inline constexpr const char* document_bridge_read = "tessera-read-document";
inline constexpr const char* document_bridge_write = "tessera-write-document";
inline constexpr const char* document_bridge_ask_format = "(s)";
inline constexpr const char* document_bridge_piece_format = "(ss)";
inline constexpr const char* document_bridge_answer_format = "(ibs)";

// The page's functions:
//   tesseraReadDocument(cmd, done), done(status, ascii, body): body is a Uint8Array of the text's
//     bytes, or a string (a failure, or a text that came without a file);
//   tesseraWriteDocument(cmd, upload, piece, last, done): the document's text a piece at a time,
//     all of one upload (a name the page gives it, as a piece request's: letters, digits and
//     '-', at most 64); each goes to the host as it comes, and
//     done(status, ascii, body) answers the last with the write's outcome. A piece before the
//     last is answered 204 at once, or with the failure the host gave a piece before it. A new
//     upload drops one that never got its last piece.
inline constexpr const char* document_bridge_read_function = "tesseraReadDocument";
inline constexpr const char* document_bridge_write_function = "tesseraWriteDocument";

}  // namespace tessera::shell
