#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The whole text once the last piece is in; nullopt while more are due.
    Result<std::optional<std::string>> add(const std::string& cmd, const DocumentPiece& piece, std::string bytes);

private:
    // Kept apart and joined once at the end: growing one string piece by piece copied the
    // whole text again at every doubling (over half a second at 100 000 links).
    struct Upload {
        std::string id;
        std::size_t next = 0;
        std::vector<std::string> pieces;
        std::size_t size = 0;
    };
    std::map<std::string, Upload> uploads_;  // by command
};

}  // namespace tessera::shell
