/*
 * Checks the header that names a piece, then feeds a command's pieces to one storage upload. The
 * add overload with the place check finds or starts the command's entry in uploads_, and take
 * passes the bytes on. An entry lives from piece 0 until the last piece or one out of place, and
 * it outlives a failure so that later pieces can be answered with it.
 */
#include "shell/logic/document_pieces.hpp"

#include <charconv>
#include <exception>
#include <utility>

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

// Returns a view into the header, not a copy. Two spaces in a row give an empty word: "a1 0  last"
// yields an empty marker and leaves "last" over, which is refused.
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
    // The end is compared too, since from_chars stops at the first non-digit: "12x" parses as 12
    // but leaves the x. A number too large for the index is an error.
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), piece.index);
    if (error != std::errc{} || end != index.data() + index.size()) return refused();
    piece.upload = std::string(id);
    piece.last = marker == "last";
    return piece;
}

Result<bool> DocumentPieces::add(const std::string& cmd, const DocumentPiece& piece, const Result<HeldBytes>& read) {
    if (piece.index == 0) {
        // The unfinished upload goes first: it leaves its temporary file for the new one to
        // replace, never the other way round.
        uploads_.erase(cmd);
        Upload started{piece.upload, 0, nullptr, std::nullopt};
        if (auto upload = begin_(cmd)) started.upload = std::move(upload).value();
        else started.failure = upload.error();
        uploads_.emplace(cmd, std::move(started));
    }
    const auto found = uploads_.find(cmd);
    // With `next` at 2 only piece 2 of the same upload passes; a repeated 1 or a skipped 3 drops
    // the entry.
    if (found == uploads_.end() || found->second.id != piece.upload || found->second.next != piece.index) {
        if (found != uploads_.end()) uploads_.erase(found);
        return fail("request refused: a piece of the document is missing; nothing was written");
    }
    auto answer = take(found->second, piece, read);
    if (piece.last) uploads_.erase(cmd);
    return answer;
}

Result<bool> DocumentPieces::take(Upload& upload, const DocumentPiece& piece, const Result<HeldBytes>& read) {
    // Advances even when the piece fails, so the next one passes the place check and gets the
    // stored failure instead of the missing-piece text.
    upload.next = piece.index + 1;
    if (!upload.failure && !read) upload.failure = read.error();
    if (upload.failure) {
        upload.upload.reset();
        return fail(*upload.failure);
    }
    // Nothing may escape into the shell's event loop (as for the dispatcher's commands).
    try {
        upload.upload->add(read.value().bytes, read.value().holder);
        if (!piece.last) return false;
        if (auto written = upload.upload->finish(); !written) return fail(written.error());
        return true;
    } catch (const std::exception& error) {
        upload.failure = std::string("the document could not be written: ") + error.what();
        upload.upload.reset();
        return fail(*upload.failure);
    }
}

DocumentPieces::HeldBytes DocumentPieces::HeldBytes::of(std::string text) {
    // The view must point into the shared string: a short text's characters may sit inside the
    // string object, so a view of `text` would not survive the move.
    auto held = std::make_shared<const std::string>(std::move(text));
    return {*held, held};
}

Result<bool> DocumentPieces::add(const std::string& cmd, const DocumentPiece& piece, std::string text) {
    return add(cmd, piece, Result<HeldBytes>(HeldBytes::of(std::move(text))));
}

}  // namespace tessera::shell
