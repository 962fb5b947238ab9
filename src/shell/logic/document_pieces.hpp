#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera::shell {

// A large document is written in several requests, one piece of its bytes each, so the page
// never hands WebKit tens of megabytes in one call (that held the page for half a second at
// 100 000 links). Each piece names its upload and its place: `Tessera-Piece: <upload> <index>`,
// and the final one `<upload> <index> last`.
inline constexpr const char* document_piece_header = "Tessera-Piece";

struct DocumentPiece {
    std::string upload;
    std::size_t index = 0;
    bool last = false;
};

// The piece a header value names; a failure (its text for the page) when it is malformed.
Result<DocumentPiece> parse_document_piece(std::string_view header);

// Joins the pieces of each document command's upload, in order. A piece out of place (a later
// one without its predecessors, or of another upload) is refused and drops what was gathered,
// so a document is written whole or not at all. A new upload's first piece replaces an
// unfinished one (a page reloaded mid-write). Not thread-safe: used from the host worker only.
class DocumentPieces {
public:
    // Reads a piece's bytes onto the end of its upload's text.
    using Reader = std::function<Result<void>(std::string& text)>;

    // The whole text once the last piece is in; nullopt while more are due. A first piece
    // makes room for about `expected_size` bytes (the document as it is on disk) or the
    // upload's last whole, whichever is larger, so every piece is read into that one text:
    // kept apart and joined at the end, an 86 MB document was copied once more, and held twice,
    // as its save was finishing. A piece that cannot be read drops its upload.
    Result<std::optional<std::string>> add(const std::string& cmd, const DocumentPiece& piece, const Reader& read,
                                           std::size_t expected_size = 0);
    Result<std::optional<std::string>> add(const std::string& cmd, const DocumentPiece& piece, std::string_view bytes);

private:
    struct Upload {
        std::string id;
        std::size_t next = 0;
        std::string text;
    };
    std::map<std::string, Upload> uploads_;         // by command
    std::map<std::string, std::size_t> last_size_;  // of each command's last whole
};

}  // namespace tessera::shell
