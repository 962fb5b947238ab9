/*
 * Creates, fetches and deletes the key that encrypts workspace data. A new key goes to the Secret
 * Service first and into the sealed key file when that fails, and the returned id records which
 * home it got. Fetching follows that id: the fixed file id reads the key file, any other id is
 * looked up in the keyring. Ids are checked before they reach the keyring.
 */
#include "security/key_store.hpp"

#include <filesystem>

#include <openssl/crypto.h>

#include "core/base64.hpp"
#include "core/utf8_text.hpp"
#include "security/key_file.hpp"
#include "core/random_bytes.hpp"
#include "security/secret_service.hpp"
#include "storage/data_dir.hpp"
#include "storage/data_tree.hpp"
#include "storage/documents.hpp"
#include "storage/file_commands.hpp"

namespace tessera::security {

namespace {

// Stands for the key file in place of a keyring entry. Generated ids start with kKeyIdPrefix, so
// they cannot collide with it.
constexpr const char* kLocalFileKeyId = "local-file";
constexpr const char* kKeyIdPrefix = "quillnest-key-";
// Has to stay equal to the size key_file accepts, or a key kept in the file would be refused when
// it is read back.
constexpr std::size_t kKeySize = 32;

constexpr const char* kNoDataDir = "Cannot determine app data directory";
constexpr const char* kNotInKeychain = "Encryption key not found in keychain. App data may need to be reset.";
constexpr const char* kNoKeyFile = "Encryption key file not found. App data may need to be reset.";

Result<std::filesystem::path> key_file_path() {
    auto dir = storage::data_dir();
    if (!dir) return fail(kNoDataDir);
    return storage::key_file_document(dir.value());
}

// The Secret Service names entries by UTF-8 attribute values: a key id that is not one
// cannot name an entry.
Result<void> open_entry(const std::string& key_id) {
    // The keyring code passes the id on as a C string, so a NUL would cut it short and name a
    // different entry.
    if (key_id.find('\0') != std::string::npos) return fail("Failed to create keyring entry: the key id contains a NUL character");
    if (auto problem = utf8_problem(key_id)) return fail("Failed to create keyring entry: the key id is not UTF-8 (" + *problem + ")");
    return {};
}

// Seals first and writes second, so a sealing failure leaves the file on disk untouched. The key
// is moved into the result only after the write succeeded.
Result<KeyInfo> keep_in_key_file(std::string key_text) {
    auto path = key_file_path();
    if (!path) return fail(path.error());
    auto sealed = key_file::seal(key_text);
    if (!sealed) return fail("Failed to protect the key file: " + sealed.error());
    if (auto written = storage::replace_atomically(path.value(), sealed.value()); !written) return fail(written.error());
    return KeyInfo{kLocalFileKeyId, std::move(key_text)};
}

Result<std::string> key_from_file() {
    auto path = key_file_path();
    if (!path) return fail(path.error());
    auto content = storage::read_document(path.value());
    if (!content) return fail(content.error());
    // Reading has two negative outcomes: a failure, handled above, and an empty optional, reported
    // here as a missing file.
    if (!content.value()) return fail(kNoKeyFile);
    auto key_text = key_file::open(*content.value());
    // A file with a bare key holds it in clear, so the buffer is wiped, and before the check below
    // so that both paths do it.
    OPENSSL_cleanse(content.value()->data(), content.value()->size());
    if (!key_text) return fail("Failed to read " + storage::path_text(path.value()) + ": " + key_text.error());
    return key_text;
}

}  // namespace

Result<KeyInfo> init_encryption_key() {
    auto id = storage::generate_uuid();
    if (!id) return fail("Failed to create the key: " + id.error());
    const std::string key_id = kKeyIdPrefix + id.value();
    auto key = random_bytes(kKeySize);
    if (!key) return fail("Failed to create the key: " + key.error());
    std::string key_text = base64::encode(key.value());
    // Only the Base64 text is used from here on, so the raw bytes are wiped at once.
    OPENSSL_cleanse(key.value().data(), key.value().size());

    // Whatever the Secret Service says (absent, locked, refusing, too slow), the key still
    // gets a home: the key file.
    if (secret_service::store(key_id, key_text)) return KeyInfo{key_id, std::move(key_text)};
    // The generated id is dropped here: the result carries the fixed file id, which later leads
    // get_encryption_key to the file.
    return keep_in_key_file(std::move(key_text));
}

Result<std::string> get_encryption_key(const std::string& key_id) {
    if (key_id == kLocalFileKeyId) return key_from_file();

    if (auto entry = open_entry(key_id); !entry) return fail(entry.error());
    // A failure means the lookup itself went wrong; an empty optional means it ran and found no
    // entry, which the code below examines further.
    auto secret = secret_service::lookup(key_id);
    if (!secret) return fail("Failed to get key from keychain: " + secret.error());
    if (secret.value()) return std::move(*secret.value());
    // A locked collection hides its entries instead of refusing: saying "not found" then
    // would make the page replace a key that still exists.
    if (auto locked = secret_service::default_collection_locked(); locked && locked.value()) {
        return fail("Failed to get key from keychain: the keyring is locked");
    }
    return fail(kNotInKeychain);
}

Result<void> delete_encryption_key(const std::string& key_id) {
    if (auto entry = open_entry(key_id); !entry) return fail(entry.error());
    auto removed = secret_service::remove(key_id);
    // Only a failed call is an error. When remove answers false because no entry matched, the
    // deletion still counts as done.
    if (!removed) return fail("Failed to delete key from keychain: " + removed.error());
    return {};
}

}  // namespace tessera::security
