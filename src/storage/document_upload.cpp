#include "storage/document_upload.hpp"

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
    check_.add(piece);
    pieces_.emplace_back(piece, std::move(holder));
    size_ += piece.size();
    if (failure_) return;
    if (auto written = file_->write(piece); !written) failure_ = written.error();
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
