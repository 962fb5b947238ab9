#include "shell/logic/document_pieces.hpp"

#include <charconv>
#include <utility>

#include "core/huge_pages.hpp"
#include "storage/json_check.hpp"

namespace tessera::shell {

namespace {

constexpr std::size_t max_upload_id = 64;

bool is_upload_id(std::string_view id) {
    if (id.empty() || id.size() > max_upload_id) return false;
    for (const char c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) return false;
    }
    return true;
}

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
    if (!is_upload_id(id) || index.empty() || !rest.empty() || (!marker.empty() && marker != "last")) return refused();
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), piece.index);
    if (error != std::errc{} || end != index.data() + index.size()) return refused();
    piece.upload = std::string(id);
    piece.last = marker == "last";
    return piece;
}

Result<std::optional<std::string>> DocumentPieces::add(const std::string& cmd, const DocumentPiece& piece, std::string bytes) {
    if (piece.index == 0) {
        uploads_[cmd] = Upload{piece.upload, 0, {}, 0};
    } else {
        const auto found = uploads_.find(cmd);
        if (found == uploads_.end() || found->second.id != piece.upload || found->second.next != piece.index) {
            if (found != uploads_.end()) uploads_.erase(found);
            return fail("request refused: a piece of the document is missing; nothing was written");
        }
    }
    Upload& upload = uploads_[cmd];
    upload.next = piece.index + 1;
    upload.size += bytes.size();
    upload.pieces.push_back(std::move(bytes));
    if (!piece.last) return std::optional<std::string>{};
    // Room past the end lets the JSON check read the text where it is.
    std::string text = roomy_string(upload.size + storage::json_check_padding);
    for (auto& part : upload.pieces) {
        text += part;
        std::string().swap(part);
    }
    uploads_.erase(cmd);
    return std::optional<std::string>(std::move(text));
}

}  // namespace tessera::shell
