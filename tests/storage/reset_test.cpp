/*
 * Tests the full reset, which hands the stored key id to a callback and leaves an empty folder
 * tree. The tests prepare files, run the reset with a callback that records ids, then inspect the
 * disk and the recorded list. They also cover secrets that name no key, a callback that throws,
 * and a link standing in for a folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "storage/documents.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

class ResetTest : public StorageTest {
protected:
    // Runs the reset with a recording callback, so no real key store is involved; ids gather in
    // deleted_keys across calls within one test.
    Result<void> reset() {
        return storage::reset_all_data([this](const std::string& id) { deleted_keys.push_back(id); });
    }
    // The three folders must exist and be empty, so a reset that merely deleted them would fail
    // here.
    void expect_empty_tree() const {
        for (const char* folder : {"data", "images/links", "cache/favicons"}) {
            EXPECT_TRUE(fs::is_directory(data_folder() / folder)) << folder;
            EXPECT_TRUE(fs::is_empty(data_folder() / folder)) << folder;
        }
    }
    std::vector<std::string> deleted_keys;
};

TEST_F(ResetTest, WithoutAnyDataLeavesTheEmptyTree) {
    auto done = reset();
    ASSERT_TRUE(done) << done.error();
    expect_empty_tree();
    EXPECT_TRUE(deleted_keys.empty());
}

TEST_F(ResetTest, DeletesTheKeyThenTheThreeFoldersAndNothingElse) {
    ASSERT_TRUE(storage::init_app_dirs());
    ASSERT_TRUE(storage::write_app_data("{\"links\": []}"));
    // The second write of each document leaves a .prev copy, which the reset must remove as well.
    ASSERT_TRUE(storage::write_app_data("{\"links\": [1]}"));
    ASSERT_TRUE(storage::write_secrets_data("{\"encryptionKeyId\": \"quillnest-key-1234\"}"));
    ASSERT_TRUE(storage::write_secrets_data("{\"encryptionKeyId\": \"quillnest-key-1234\"}"));
    ASSERT_TRUE(fs::exists(data_folder() / "data" / "app.json.prev"));
    ASSERT_TRUE(fs::exists(data_folder() / "data" / "secrets.json.prev"));
    write_file(data_folder() / "data" / ".keyfile", "key");
    write_file(data_folder() / "images" / "profile" / "me.png", "png");
    write_file(data_folder() / "cache" / "favicons" / "a.png", "png");
    write_file(data_folder() / "notes.txt", "not ours");
    fs::create_directories(data_folder() / "other");

    auto done = reset();
    ASSERT_TRUE(done) << done.error();
    // The id is passed on once, although the secrets were written twice.
    EXPECT_EQ(deleted_keys, std::vector<std::string>{"quillnest-key-1234"});
    expect_empty_tree();
    EXPECT_FALSE(fs::exists(data_folder() / "images" / "profile"));
    EXPECT_EQ(read_file(data_folder() / "notes.txt"), "not ours");
    EXPECT_TRUE(fs::is_directory(data_folder() / "other"));
}

TEST_F(ResetTest, GoesOnWithoutAKeyWhenTheSecretsNameNone) {
    // Broken JSON, an empty id, an id of the wrong type, a missing id, and values that are not
    // objects: each must skip the callback yet still let the files be deleted.
    const std::string secrets[] = {
        "this is not JSON",
        "{\"encryptionKeyId\": \"\"}",
        "{\"encryptionKeyId\": 7}",
        "{\"appLockEnabled\": true}",
        "[\"encryptionKeyId\"]",
        "\"encryptionKeyId\"",
    };
    for (const auto& text : secrets) {
        write_file(secrets_json(), text);
        auto done = reset();
        ASSERT_TRUE(done) << text << ": " << done.error();
        EXPECT_FALSE(fs::exists(secrets_json())) << text;
    }
    // The byte E9 starts a three-byte UTF-8 sequence, but a quote follows it.
    write_file(secrets_json(), "{\"encryptionKeyId\": \"caf\xE9\"}");  // unreadable: not UTF-8
    ASSERT_TRUE(reset());
    EXPECT_TRUE(deleted_keys.empty());
    expect_empty_tree();
}

TEST_F(ResetTest, AKeyDeletionThatThrowsDoesNotStopTheReset) {
    ASSERT_TRUE(storage::write_secrets_data("{\"encryptionKeyId\": \"local-file\"}"));
    // The exception must be caught inside the reset; the folders are still emptied and the result
    // is a success.
    auto done = storage::reset_all_data([](const std::string&) { throw std::runtime_error("keyring gone"); });
    ASSERT_TRUE(done) << done.error();
    expect_empty_tree();
}

// Emptying "images" through the link would delete precious.txt. The link has to go and a real
// folder take its place.
TEST_F(ResetTest, ALinkNamedLikeAFolderIsRemovedNotFollowed) {
    const fs::path outside = root() / "outside";
    write_file(outside / "precious.txt", "keep");
    fs::create_directories(data_folder());
    fs::create_directory_symlink(outside, data_folder() / "images");
    ASSERT_TRUE(reset());
    EXPECT_EQ(read_file(outside / "precious.txt"), "keep");
    EXPECT_TRUE(fs::is_directory(data_folder() / "images" / "links"));
    EXPECT_FALSE(fs::is_symlink(data_folder() / "images"));
}

}  // namespace
}  // namespace tessera::testing
