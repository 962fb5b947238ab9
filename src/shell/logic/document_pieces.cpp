/*
 * Parses the header that names one piece of an upload, and gathers each command's pieces into one
 * growing text. An upload stays in `uploads_` from its piece 0 until its last, and `next` holds
 * the index that must follow. A refusal or a failed read in `add` leaves the command without an
 * entry, so the page has to start again from piece 0. The whole text is moved out to the caller;
 * its size is kept for the next upload.
 */
#include "shell/logic/document_pieces.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/huge_pages.hpp"
#include "storage/json_check.hpp"

namespace tessera::shell {

namespace {

constexpr std::size_t max_upload_id = 64;
// Untouched room costs no memory; a piece of 4 000 records is a few megabytes.
constexpr std::size_t min_room = std::size_t{16} << 20;

bool is_upload_id(std::string_view id) {
    if (id.empty() || id.size() > max_upload_id) return false;
    for (const char c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) return false;
    }
    return true;
}

// Cuts the first word off `rest`; a missing word comes back empty.
std::string_view next_word(std::string_view& rest) {
    const auto end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return word;
}

}  // namespace

Result<DocumentPiece> parse_document_piece(std::string_view header) {
    const auto refused = [] { return Result<DocumentPiece>(fail("request refused: a document piece is misnamed")); };
    std::string_view rest = header;
    DocumentPiece piece;
    const std::string_view id = next_word(rest);
    const std::string_view index = next_word(rest);
    const std::string_view marker = next_word(rest);
    // A fourth word is still in `rest` and is refused; an empty marker means more pieces are due.
    if (!is_upload_id(id) || index.empty() || !rest.empty() || (!marker.empty() && marker != "last")) return refused();
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), piece.index);
    // The end check refuses "3x", which from_chars would read as 3.
    if (error != std::errc{} || end != index.data() + index.size()) return refused();
    piece.upload = std::string(id);
    piece.last = marker == "last";
    return piece;
}

Result<std::optional<std::string>> DocumentPieces::add(const std::string& cmd, const DocumentPiece& piece, const Reader& read,
                                                       std::size_t expected_size) {
    if (piece.index == 0) {
        // With 40 MB likely the room is 50 MB plus the padding; with 4 MB it is the 16 MiB floor
        // plus the padding.
        const std::size_t likely = std::max(expected_size, last_size_[cmd]);
        // A quarter more for a grown document, and room past the end for the JSON check to read
        // the text where it is.
        const std::size_t room = std::max(likely + likely / 4, min_room) + storage::json_check_padding;
        uploads_[cmd] = Upload{piece.upload, 0, roomy_string(room)};
    } else {
        // A repeated piece fails too: after piece 1 `next` is 2, so a second piece 1 drops the
        // upload.
        const auto found = uploads_.find(cmd);
        if (found == uploads_.end() || found->second.id != piece.upload || found->second.next != piece.index) {
            if (found != uploads_.end()) uploads_.erase(found);
            return fail("request refused: a piece of the document is missing; nothing was written");
        }
    }
    Upload& upload = uploads_[cmd];
    // A failed read may have added part of its bytes, so the text cannot be continued.
    if (auto done = read(upload.text); !done) {
        uploads_.erase(cmd);
        return fail(done.error());
    }
    upload.next = piece.index + 1;
    if (!piece.last) return std::optional<std::string>{};
    std::string text = std::move(upload.text);
    uploads_.erase(cmd);
    last_size_[cmd] = text.size();
    return std::optional<std::string>(std::move(text));
}

Result<std::optional<std::string>> DocumentPieces::add(const std::string& cmd, const DocumentPiece& piece, std::string_view bytes) {
    return add(cmd, piece, [bytes](std::string& text) -> Result<void> {
        text += bytes;
        return {};
    });
}

}  // namespace tessera::shell
