/*
 * Serves the reads, writes, uploads and reset of two JSON documents in the data folder. The public
 * functions are thin: each passes a path function, which picks the document, to a shared helper
 * that looks up the data folder anew, so no state is kept between calls. Reads hand over the text
 * before checking it and set a copy aside if it is not JSON; writes replace a document only once
 * its text has passed the check.
 */
#include "storage/documents.hpp"

#include <nlohmann/json.hpp>

#include <future>
#include <optional>

#include "storage/corrupt_copy.hpp"
#include "storage/data_dir.hpp"
#include "storage/data_tree.hpp"
#include "storage/json_check.hpp"

namespace tessera::storage {

namespace {

using DocumentPath = std::filesystem::path (*)(const std::filesystem::path&);

// Calls `answer` exactly once on every path, a failure or a missing document included, and only
// then does the slower check. A failure of the second read goes unreported, as the caller already
// has its answer.
void answer_named_document(DocumentPath document_of, const DocumentAnswer& answer) {
    auto folder = data_dir();
    if (!folder) return answer(fail(folder.error()));
    const auto path = document_of(folder.value());
    auto text = read_document(path);
    // Taken before the move below, which leaves `text` unfit to be looked at. An empty file still
    // counts as found.
    const bool found = text && text.value();
    answer(std::move(text));
    if (!found) return;
    if (auto again = read_document(path); again && again.value()) {
        const std::string& text = *again.value();
        (void)keep_copy_if_not_json(path, text, text.capacity() - text.size());
    }
}

// `answer` gets the copy by const reference, so it is still intact for the check that follows.
void answer_named_document_in_memory_file(DocumentPath document_of, const DocumentFileAnswer& answer) {
    auto folder = data_dir();
    if (!folder) return answer(fail(folder.error()));
    const auto path = document_of(folder.value());
    const auto copy = read_document_into_memory_file(path);
    answer(copy);
    if (copy && copy.value()) {
        const auto& text = copy.value()->text;
        (void)keep_copy_if_not_json(path, text.bytes(), text.readable_past_end());
    }
}

// The dereference at the end relies on the helper having called back before it returns, which it
// does on every path.
Result<std::optional<std::string>> read_named_document(DocumentPath document_of) {
    std::optional<Result<std::optional<std::string>>> answered;
    answer_named_document(document_of, [&answered](Result<std::optional<std::string>> text) { answered.emplace(std::move(text)); });
    return std::move(*answered);
}

Result<void> write_named_document(DocumentPath document_of, const std::string& json_text) {
    // Spare capacity lets the check run in place: a size of 5 000 000 in a capacity of 5 000 064
    // leaves 64, just the padding needed, while 63 would cost a copy of the text.
    const std::size_t spare = json_text.capacity() - json_text.size();
    auto checked = [&json_text, spare]() -> Result<void> {
        if (auto valid = check_json(json_text, spare); !valid) return fail("Invalid JSON: " + valid.error());
        return {};
    };
    if (json_text.size() < check_beside_write_from) {
        if (auto valid = checked(); !valid) return valid;
        auto folder = data_dir();
        if (!folder) return fail(folder.error());
        return replace_atomically(document_of(folder.value()), json_text, KeepPrevious::yes);
    }
    // The task borrows `json_text`. A future from std::async waits in its destructor, so an early
    // return cannot leave the thread reading a string that is gone.
    auto check = std::async(std::launch::async, checked);
    // Text that is not JSON is refused for that, whatever else went wrong.
    const auto refusal_first = [&check](Result<void> outcome) {
        // A future gives its result only once. It is still valid here if the replacement failed
        // before asking for confirmation, say on a full disk; then this waits for the check, and a
        // JSON error takes the place of the disk error.
        if (!outcome && check.valid()) {
            if (auto valid = check.get(); !valid) return valid;
        }
        return outcome;
    };
    auto folder = data_dir();
    if (!folder) return refusal_first(fail(folder.error()));
    return refusal_first(replace_atomically(document_of(folder.value()), json_text, KeepPrevious::yes, [&check] { return check.get(); }));
}

// Never returns null: a missing data folder travels inside the upload and comes out of its
// finish().
std::unique_ptr<DocumentUpload> begin_named_upload(DocumentPath document_of) {
    auto folder = data_dir();
    if (!folder) return std::make_unique<DocumentUpload>(fail(folder.error()));
    return std::make_unique<DocumentUpload>(document_of(folder.value()));
}

// Every obstacle, from an unreadable file to an id that is not a string or is empty, gives
// nullopt, so a damaged document cannot stop a reset.
std::optional<std::string> encryption_key_id(const std::filesystem::path& secrets) {
    auto text = read_document(secrets);
    if (!text || !text.value()) return std::nullopt;
    // With exceptions off, a parse error yields a discarded value, which the is_object test turns
    // away.
    const auto document = nlohmann::json::parse(*text.value(), nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return std::nullopt;
    const auto id = document.find("encryptionKeyId");
    if (id == document.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
    return id->get<std::string>();
}

Result<void> remove_folder(const std::filesystem::path& folder) {
    std::error_code error;
    (void)std::filesystem::symlink_status(folder, error);
    // A folder that was never created ends here as success, so a reset that stopped halfway can be
    // run again.
    if (error) return {};
    std::filesystem::remove_all(folder, error);
    if (error) return fail("Failed to remove " + path_text(folder) + ": " + error.message());
    return {};
}

}  // namespace

Result<std::string> init_app_dirs() {
    auto folder = data_dir();
    if (!folder) return fail(folder.error());
    if (auto created = create_tree(folder.value()); !created) return fail(created.error());
    return path_text(folder.value());
}

Result<std::string> get_app_data_dir() {
    auto folder = data_dir();
    if (!folder) return fail(folder.error());
    return path_text(folder.value());
}

Result<std::optional<std::string>> read_app_data() { return read_named_document(app_document); }
Result<std::optional<std::string>> read_secrets_data() { return read_named_document(secrets_document); }

std::optional<FileStamp> app_data_stamp() {
    auto folder = data_dir();
    if (!folder) return std::nullopt;
    return file_stamp(app_document(folder.value()));
}

void answer_app_data(const DocumentAnswer& answer) { answer_named_document(app_document, answer); }
void answer_secrets_data(const DocumentAnswer& answer) { answer_named_document(secrets_document, answer); }
void answer_app_data_in_memory_file(const DocumentFileAnswer& answer) {
    answer_named_document_in_memory_file(app_document, answer);
}
void answer_secrets_data_in_memory_file(const DocumentFileAnswer& answer) {
    answer_named_document_in_memory_file(secrets_document, answer);
}
Result<void> write_app_data(const std::string& json_text) { return write_named_document(app_document, json_text); }
Result<void> write_secrets_data(const std::string& json_text) {
    return write_named_document(secrets_document, json_text);
}

std::unique_ptr<DocumentUpload> begin_app_data_upload() { return begin_named_upload(app_document); }
std::unique_ptr<DocumentUpload> begin_secrets_data_upload() { return begin_named_upload(secrets_document); }

Result<void> reset_all_data(const KeyDeleter& delete_key) {
    auto folder = data_dir();
    if (!folder) return fail(folder.error());
    // Comes before the removals because the id is read from a document in the data folder.
    if (auto key_id = encryption_key_id(secrets_document(folder.value())); key_id && delete_key) {
        // A key that cannot be deleted must not keep the user from starting over.
        try {
            delete_key(*key_id);
        } catch (...) {
        }
    }
    // The first failure ends the reset: folders already removed stay removed, and the tree is not
    // created again.
    for (std::string_view name : kResetFolders) {
        if (auto removed = remove_folder(folder.value() / name); !removed) return removed;
    }
    return create_tree(folder.value());
}

}  // namespace tessera::storage
