#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.hpp"
#include "storage/atomic_replace.hpp"
#include "storage/json_stream_check.hpp"

namespace tessera::storage {

// A document written as its pieces arrive, for a page that makes a large one a slice at a time:
// each piece goes to the temporary file and through the stream check as it comes, so once the
// last is in, little more than the fsync and the rename is left (at 100 000 links the check and
// the write of the joined text took 150 to 200 ms after it). Its outcome and failure texts are
// those of the joined text's write.
class DocumentUpload {
public:
    // Whatever holds a piece's bytes, which must stay as they are until the upload ends: text
    // the stream check cannot vouch for is checked whole at the end.
    using Holder = std::shared_ptr<const void>;

    // `target` is the document's path, or why there is none.
    explicit DocumentUpload(Result<std::filesystem::path> target);

    void add(std::string_view piece, Holder holder);
    Result<void> finish();

private:
    std::string joined() const;

    std::optional<FileReplacement> file_;
    std::optional<std::string> failure_;  // the first thing that went wrong with the file
    JsonStreamCheck check_;
    std::vector<std::pair<std::string_view, Holder>> pieces_;
    std::size_t size_ = 0;
};

}  // namespace tessera::storage
