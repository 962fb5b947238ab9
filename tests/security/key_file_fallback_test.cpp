// With no Secret Service reachable (the test command points the session bus nowhere), keys
// go to the key file in the data folder.
#include "security/key_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "key_store_fixture.hpp"

namespace tessera::security {
namespace {

using namespace tessera::testing;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not a
// failure.
std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class KeyFileFallback : public KeyStoreFixture {
protected:
    void write_key_file(const std::string& content) {
        // Opening a stream for writing creates a file but no folders, so the data folder has to
        // exist first.
        std::filesystem::create_directories(data_folder());
        std::ofstream(key_file(), std::ios::binary) << content;
    }

    // As a member it is set up during construction, before SetUp() and the test body can call into
    // the key store.
    ScopedEnv no_bus_{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tessera-no-bus"};
};

TEST_F(KeyFileFallback, NewKeysGoToAPrivateSealedFileQuickly) {
    // The steady clock is not moved by changes to the system time, so the measured span is real.
    const auto start = std::chrono::steady_clock::now();
    auto info = init_encryption_key();
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info.value().key_id, "local-file");
    EXPECT_TRUE(is_key_text(info.value().key));
    // Every command runs on the window's thread: an absent service must not stall it.
    EXPECT_LT(took, std::chrono::milliseconds(1000));

    // The struct keyword is needed because the function of the same name hides the type.
    struct stat file {};
    ASSERT_EQ(stat(key_file().c_str(), &file), 0);
    // The mask keeps the set-id and sticky bits as well, so the mode must be exactly read and
    // write for the owner and nothing else.
    EXPECT_EQ(file.st_mode & 07777, 0600);
    const std::string content = read_all(key_file());
    // The key must not be found in the file in either form, neither as Base64 text here nor as its
    // raw bytes below.
    EXPECT_EQ(content.find(info.value().key), std::string::npos) << content;
    EXPECT_EQ(content.find(base64::decode(info.value().key).value()), std::string::npos);
    // A finished write leaves no temporary file beside the key file.
    EXPECT_FALSE(std::filesystem::exists(data_folder() / ".keyfile.json.tmp"));

    // The key comes back through the id alone, which shows that the sealed file can be opened
    // again.
    auto fetched = get_encryption_key("local-file");
    ASSERT_TRUE(fetched.ok()) << fetched.error();
    EXPECT_EQ(fetched.value(), info.value().key);

    // A later key replaces the file.
    auto next = init_encryption_key();
    ASSERT_TRUE(next.ok()) << next.error();
    EXPECT_NE(next.value().key, info.value().key);
    // Both keys have the same id, so after the second call that id leads to the new key and the
    // first is no longer reachable through it.
    EXPECT_EQ(get_encryption_key("local-file").value(), next.value().key);
}

TEST_F(KeyFileFallback, ABareBase64KeyIsTakenAsItIs) {
    // The text is 32 characters long, so it decodes to the 32 bytes a key needs; the 16-byte key
    // in the next test is refused.
    const std::string key = base64::encode(std::string("0123456789abcdef0123456789abcdef"));
    write_key_file(key);
    auto fetched = get_encryption_key("local-file");
    ASSERT_TRUE(fetched.ok()) << fetched.error();
    EXPECT_EQ(fetched.value(), key);
}

TEST_F(KeyFileFallback, MissingUnreadableAndForeignFilesFail) {
    auto missing = get_encryption_key("local-file");
    ASSERT_FALSE(missing.ok());
    // A file that is absent has its own message, unlike one that is there but cannot be used.
    EXPECT_EQ(missing.error(), kNoKeyFile);

    // Only the start of the message is fixed, path included; the reason after it differs from case
    // to case.
    const std::string read_failure = "Failed to read " + key_file().string() + ": ";
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"not a key", "hello"},
        {"a key of 16 bytes", base64::encode(std::string(16, 'k'))},
        {"a sealed key from elsewhere",
         R"({"version":1,"nonce":"AAAAAAAAAAAAAAAA","ciphertext":"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})"},
        {"a later envelope version", R"({"version":2,"nonce":"AAAAAAAAAAAAAAAA","ciphertext":"AAAA"})"},
        {"not UTF-8", "\xff\xfe"},
    };
    for (const auto& c : cases) {
        // This overwrites the previous case's file, so the cases do not build on one another.
        write_key_file(c.content);
        auto fetched = get_encryption_key("local-file");
        ASSERT_FALSE(fetched.ok()) << c.what;
        EXPECT_TRUE(fetched.error().starts_with(read_failure)) << c.what << ": " << fetched.error();
    }

    std::filesystem::remove(key_file());
    // A folder under the file's name exists but cannot be read as a file. Unlike removed
    // permissions, this also stops a test run as root.
    std::filesystem::create_directory(key_file());
    auto unreadable = get_encryption_key("local-file");
    ASSERT_FALSE(unreadable.ok());
    EXPECT_TRUE(unreadable.error().starts_with(read_failure)) << unreadable.error();
}

TEST_F(KeyFileFallback, AKeyFileThatCannotBeWrittenFailsWithTheWritersMessage) {
    std::filesystem::create_directories(data_folder().parent_path());
    // A plain file takes the data folder's name, so the folder cannot be created. Its parent is
    // made first, or this file itself could not be written.
    std::ofstream(data_folder()) << "a file where the folder should be";
    auto info = init_encryption_key();
    ASSERT_FALSE(info.ok());
    EXPECT_TRUE(info.error().starts_with("Failed to create parent dir: ")) << info.error();
}

TEST_F(KeyFileFallback, KeychainIdsFailWithTheServicesReason) {
    const auto start = std::chrono::steady_clock::now();
    // An id other than "local-file" is looked up in the keychain, and the failure is reported as
    // the keychain's, with no fallback to the key file.
    auto fetched = get_encryption_key("quillnest-key-00000000-0000-4000-8000-000000000000");
    ASSERT_FALSE(fetched.ok());
    EXPECT_TRUE(fetched.error().starts_with("Failed to get key from keychain: ")) << fetched.error();
    auto deleted = delete_encryption_key("quillnest-key-00000000-0000-4000-8000-000000000000");
    ASSERT_FALSE(deleted.ok());
    EXPECT_TRUE(deleted.error().starts_with("Failed to delete key from keychain: ")) << deleted.error();
    // The start time was taken before the fetch, so both calls together must stay under one
    // second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

}  // namespace
}  // namespace tessera::security
