#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_stamp.hpp"
#include "core/memory_file.hpp"
#include "core/result.hpp"
#include "storage/atomic_replace.hpp"
#include "storage/document_upload.hpp"

namespace tessera::storage {

// The host commands over the data folder and the two JSON documents.
Result<std::string> init_app_dirs();
Result<std::string> get_app_data_dir();
Result<std::optional<std::string>> read_app_data();
Result<void> write_app_data(const std::string& json_text);
Result<std::optional<std::string>> read_secrets_data();
Result<void> write_secrets_data(const std::string& json_text);
// The same writes of a text that arrives in pieces.
std::unique_ptr<DocumentUpload> begin_app_data_upload();
std::unique_ptr<DocumentUpload> begin_secrets_data_upload();

// The reads as the host serves them: the text goes to `answer` first, and the file is checked
// after (half a second at 100 000 links, most of a read's time on the host), a copy of it kept
// aside when it is not JSON. The text answered is not kept, so the file is read again for it.
// Whoever runs these must start nothing else on the documents until they return, or a save
// could replace a broken file before its copy is kept. The reads above are these, waited for.
using DocumentAnswer = std::function<void(Result<std::optional<std::string>>)>;
void answer_app_data(const DocumentAnswer& answer);
void answer_secrets_data(const DocumentAnswer& answer);

// The same reads with the text in a sealed memory file, copied there from the document by the
// kernel, for a reader in another process: a large workspace then passes through no string of
// the host's, and the check after the answer reads that very copy instead of the file again.
// `answer` may keep a duplicate of the descriptor, not the text.
using DocumentFileAnswer = std::function<void(const Result<std::optional<MemoryFileText>>&)>;
void answer_app_data_in_memory_file(const DocumentFileAnswer& answer);
void answer_secrets_data_in_memory_file(const DocumentFileAnswer& answer);

// The app document's file as it is now, to tell whether a text read from it earlier is still
// its content; nullopt when there is none to look at.
std::optional<FileStamp> app_data_stamp();

// Reset removes the workspace; the key in the credential store goes first, through this
// callback (its outcome is ignored), so storage need not know the key store.
using KeyDeleter = std::function<void(const std::string& key_id)>;
Result<void> reset_all_data(const KeyDeleter& delete_key);

// Host-internal: read a whole UTF-8 text file (nullopt when it does not exist) and the
// crash-safe replacement of a file's content. Used by the key file too. The documents keep
// the content they replace as {name}.prev: one that exists but could not be loaded (a key
// gone from the credential store, say) survives the page's next save.
Result<std::optional<std::string>> read_document(const std::filesystem::path& path);
Result<std::optional<MemoryFileText>> read_document_into_memory_file(const std::filesystem::path& path);
// `confirm` as for FileReplacement::commit.
Result<void> replace_atomically(const std::filesystem::path& target, std::string_view bytes,
                                KeepPrevious keep = KeepPrevious::no,
                                const std::function<Result<void>()>& confirm = {});

}  // namespace tessera::storage
