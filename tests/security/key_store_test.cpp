// These cases need a real Secret Service: the test command runs them inside
// scripts/with-keyring.sh, which starts a private, unlocked gnome-keyring.
#include "security/key_store.hpp"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "key_store_fixture.hpp"

namespace tessera::security {
namespace {

using namespace tessera::testing;

// What any other Secret Service client sees under the pair (service, account).
std::string stored_secret(const std::string& account) {
    // The lookup goes by the attributes alone, whatever schema name an entry was stored under. The
    // attribute list ends at the null name.
    static const SecretSchema any_schema = {
        "org.freedesktop.Secret.Generic", SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
    };
    GError* error = nullptr;
    // The attribute pairs are variadic arguments and must end with a null. A null result without
    // an error means that no entry matched.
    gchar* secret = secret_password_lookup_sync(&any_schema, nullptr, &error, "service", "quillnest", "account",
                                                account.c_str(), nullptr);
    if (error != nullptr) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
    }
    // A missing entry and a failed lookup both give an empty text, but the failed lookup has
    // already marked the test as failed. The text is copied here because the next call frees the
    // secret.
    std::string text = secret != nullptr ? secret : "";
    secret_password_free(secret);
    return text;
}

class SecretServiceKeyStore : public KeyStoreFixture {};

TEST_F(SecretServiceKeyStore, KeysLiveInTheSecretServiceUnderTheirId) {
    auto first = init_encryption_key();
    auto second = init_encryption_key();
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok()) << second.error();
    for (const auto& info : {first.value(), second.value()}) {
        // An init that fell back to the key file returns "local-file", which does not have this
        // form, so a fallback shows up here before the lookups below.
        EXPECT_TRUE(is_keychain_key_id(info.key_id)) << info.key_id << " (a Secret Service must be running)";
        EXPECT_TRUE(is_key_text(info.key)) << info.key;
        EXPECT_EQ(stored_secret(info.key_id), info.key);
        auto fetched = get_encryption_key(info.key_id);
        ASSERT_TRUE(fetched.ok()) << fetched.error();
        EXPECT_EQ(fetched.value(), info.key);
    }
    EXPECT_NE(first.value().key_id, second.value().key_id);
    EXPECT_NE(first.value().key, second.value().key);
    EXPECT_FALSE(std::filesystem::exists(key_file()));
}

TEST_F(SecretServiceKeyStore, IdsWithoutAnEntryAreNotFound) {
    // A key file exists, but only the exact id "local-file" may reach it.
    std::filesystem::create_directories(data_folder());
    // The file holds a well-formed key of 32 bytes, so an id wrongly sent to it would be answered
    // with a key and the test would notice. The temporary stream closes at the end of this
    // statement, before the first lookup.
    std::ofstream(key_file()) << base64::encode(std::string(32, 'k'));
    for (const char* id : {"quillnest-key-00000000-0000-4000-8000-000000000000", "", "Local-File", "LOCAL-FILE"}) {
        auto fetched = get_encryption_key(id);
        ASSERT_FALSE(fetched.ok()) << "'" << id << "'";
        EXPECT_EQ(fetched.error(), kNotInKeychain) << "'" << id << "'";
    }
}

TEST_F(SecretServiceKeyStore, DeletedKeysAreGoneAndDeletingTwiceSucceeds) {
    auto info = init_encryption_key();
    ASSERT_TRUE(info.ok()) << info.error();
    ASSERT_TRUE(delete_encryption_key(info.value().key_id).ok());
    auto fetched = get_encryption_key(info.value().key_id);
    ASSERT_FALSE(fetched.ok());
    EXPECT_EQ(fetched.error(), kNotInKeychain);
    // The entry is already gone, so this succeeds only if deletion treats a missing entry as done,
    // unlike the fetch above.
    EXPECT_TRUE(delete_encryption_key(info.value().key_id).ok());
    EXPECT_TRUE(delete_encryption_key("local-file").ok());
}

TEST_F(SecretServiceKeyStore, IdsThatCannotNameAnEntryAreRefused) {
    // The byte 0xff cannot occur in UTF-8. The explicit length 6 keeps the null byte and the "id"
    // behind it; without it the string would end after "nul".
    for (const std::string& id : {std::string("bad \xff id"), std::string("nul\0id", 6)}) {
        auto fetched = get_encryption_key(id);
        ASSERT_FALSE(fetched.ok());
        EXPECT_TRUE(fetched.error().starts_with("Failed to create keyring entry: ")) << fetched.error();
        auto deleted = delete_encryption_key(id);
        ASSERT_FALSE(deleted.ok());
        EXPECT_TRUE(deleted.error().starts_with("Failed to create keyring entry: ")) << deleted.error();
    }
}

// A daemon that stops answering must not hold the window for the D-Bus timeout: the call
// gives up at its deadline and a new key goes to the key file.
TEST_F(SecretServiceKeyStore, AFrozenDaemonIsGivenUpOn) {
    const char* pid_text = std::getenv("TESSERA_TEST_KEYRING_PID");
    ASSERT_NE(pid_text, nullptr) << "run inside scripts/with-keyring.sh";
    const pid_t daemon = static_cast<pid_t>(std::atoi(pid_text));
    // SIGSTOP leaves the process alive and connected to the bus, so calls to it wait for an answer
    // instead of failing at once.
    ASSERT_EQ(kill(daemon, SIGSTOP), 0);
    // Resumes the daemon on every return from the test, including the early one of a failed
    // ASSERT. A daemon left stopped would hold up later tests that use it.
    struct Resume {
        pid_t pid;
        ~Resume() { kill(pid, SIGCONT); }
    } resume{daemon};

    auto fetched = get_encryption_key("quillnest-key-00000000-0000-4000-8000-000000000000");
    ASSERT_FALSE(fetched.ok());
    EXPECT_EQ(fetched.error(), "Failed to get key from keychain: the Secret Service did not answer within 5 seconds");

    auto info = init_encryption_key();
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info.value().key_id, "local-file");
}

// Locking cannot be undone without a prompt, so this suite runs in a keyring of its own.
class LockedKeyring : public KeyStoreFixture {
protected:
    // Returns void because a failing ASSERT leaves its function with a plain return.
    static void lock_default_collection() {
        GError* error = nullptr;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        ASSERT_NE(service, nullptr) << error->message;
        SecretCollection* collection =
            secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
        // The lookup can give null without setting an error when the alias names no collection, so
        // the message has to cope with a null error.
        ASSERT_NE(collection, nullptr) << (error ? error->message : "no default collection");
        // The list only borrows the collection: g_list_free releases the nodes, and the reference
        // is dropped separately below.
        GList* objects = g_list_append(nullptr, collection);
        // The result counts the objects that were locked, so 1 means the default collection and 0
        // means nothing happened.
        const gint locked = secret_service_lock_sync(service, objects, nullptr, nullptr, &error);
        g_list_free(objects);
        g_object_unref(collection);
        g_object_unref(service);
        ASSERT_EQ(locked, 1) << (error ? error->message : "nothing locked");
    }
};

TEST_F(LockedKeyring, HiddenEntriesAreNotReportedAsMissingAndNewKeysGoToTheFile) {
    // The key must be stored while the keyring is still open, so that an entry exists for the lock
    // to hide.
    auto info = init_encryption_key();
    ASSERT_TRUE(info.ok()) << info.error();
    ASSERT_TRUE(is_keychain_key_id(info.value().key_id)) << info.value().key_id;
    lock_default_collection();

    auto fetched = get_encryption_key(info.value().key_id);
    ASSERT_FALSE(fetched.ok());
    // This must differ from the not-found text, which suggests resetting the app data although the
    // key still exists.
    EXPECT_EQ(fetched.error(), "Failed to get key from keychain: the keyring is locked");

    auto fallback = init_encryption_key();
    ASSERT_TRUE(fallback.ok()) << fallback.error();
    EXPECT_EQ(fallback.value().key_id, "local-file");
    auto from_file = get_encryption_key("local-file");
    ASSERT_TRUE(from_file.ok()) << from_file.error();
    EXPECT_EQ(from_file.value(), fallback.value().key);
}

}  // namespace
}  // namespace tessera::security
