#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "storage/document_upload.hpp"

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

// Hands the pieces of each document command's upload, in order, to a storage upload that
// writes them as they come. A piece out of place (a later one without its predecessors, or of
// another upload) is refused and drops the upload, so a document is written whole or not at all.
// A new upload's first piece replaces an unfinished one (a page reloaded mid-write). A piece
// that cannot be read fails its upload: the pieces after it get that failure as their answer.
// Not thread-safe: used from the host worker only.
class DocumentPieces {
public:
    using Begin = std::function<Result<std::unique_ptr<storage::DocumentUpload>>(const std::string& cmd)>;
    explicit DocumentPieces(Begin begin) : begin_(std::move(begin)) {}

    struct HeldBytes {
        std::string_view bytes;
        storage::DocumentUpload::Holder holder;
        // A text of its own, held for as long as its bytes are.
        static HeldBytes of(std::string text);
    };
    // False while more pieces are due; true once the last is in and the document is written.
    Result<bool> add(const std::string& cmd, const DocumentPiece& piece, const Result<HeldBytes>& read);
    Result<bool> add(const std::string& cmd, const DocumentPiece& piece, std::string text);

private:
    struct Upload {
        std::string id;
        std::size_t next = 0;
        std::unique_ptr<storage::DocumentUpload> upload;
        std::optional<std::string> failure;
    };
    Result<bool> take(Upload& upload, const DocumentPiece& piece, const Result<HeldBytes>& read);

    Begin begin_;
    std::map<std::string, Upload> uploads_;  // by command
};

}  // namespace tessera::shell
