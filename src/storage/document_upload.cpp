#include "storage/document_upload.hpp"

#include <future>

#include "storage/json_check.hpp"

namespace tessera::storage {

DocumentUpload::DocumentUpload(Result<std::filesystem::path> target) {
    if (!target) {
        failure_ = target.error();
        return;
    }
    auto file = FileReplacement::open(target.value());
    if (file) file_.emplace(std::move(file).value());
    else failure_ = file.error();
}

void DocumentUpload::add(std::string_view piece, Holder holder) {
    pieces_.emplace_back(piece, std::move(holder));
    size_ += piece.size();
    // A large piece (a whole document in one) is checked beside its writing, as a whole text is.
    auto checked = piece.size() >= check_beside_write_from
                       ? std::async(std::launch::async, [this, piece] { check_.add(piece); })
                       : std::future<void>();
    if (!checked.valid()) check_.add(piece);
    if (!failure_) {
        if (auto written = file_->write(piece); !written) failure_ = written.error();
    }
    if (checked.valid()) checked.get();
}

std::string DocumentUpload::joined() const {
    std::string text;
    text.reserve(size_ + json_check_padding);
    for (const auto& [piece, holder] : pieces_) text += piece;
    return text;
}

Result<void> DocumentUpload::finish() {
    // Text that is not JSON is refused for that, whatever else went wrong.
    if (!check_.accepts()) {
        const std::string text = joined();
        if (auto valid = check_json(text, text.capacity() - text.size()); !valid) {
            if (file_) file_->discard();
            return fail("Invalid JSON: " + valid.error());
        }
    }
    if (failure_) return fail(*failure_);
    return file_->commit(KeepPrevious::yes);
}

}  // namespace tessera::storage
