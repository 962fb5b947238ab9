/*
 * Runs key, password, encryption, reset and system authentication commands through a real
 * dispatcher and checks the shape of their JSON replies as well as their values. Tests feed the
 * reply of one command into the next, for example a new key into encrypt_value and its result into
 * decrypt_value, so they also show that the records fit together. Member names are compared in
 * order, since that order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "commands/dispatcher.hpp"
#include "core/base64.hpp"
#include "storage/storage_fixture.hpp"

namespace tessera::testing {
namespace {

using commands::Json;

// Names come in the object's own iteration order. Sorted members would put `key` before `key_id`,
// so the comparison in the key test notices a change to a sorted JSON type.
std::vector<std::string> member_names(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items()) names.push_back(name);
    return names;
}

// The records through the real security code. No Secret Service is reachable here (the bus
// address leads nowhere), so the key goes to the fallback key file and nothing lands in the
// developer's own keyring.
class CommandRecordsTest : public StorageTest {
protected:
    // The base set-up runs before root() is used to build the bus address.
    void SetUp() override {
        StorageTest::SetUp();
        bus_.set("unix:path=" + (root() / "no-bus").string());
    }
    Result<Json> call(const std::string& name, const Json& args = Json::object()) const {
        return dispatcher.call(name, args);
    }
    commands::Dispatcher dispatcher;

private:
    ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS"};
};

TEST_F(CommandRecordsTest, KeyInfoIsAnObjectWhileGetEncryptionKeyIsABareString) {
    auto info = call("init_encryption_key");
    ASSERT_TRUE(info) << info.error();
    ASSERT_TRUE(info.value().is_object());
    EXPECT_EQ(member_names(info.value()), (std::vector<std::string>{"key_id", "key"}));
    EXPECT_EQ(info.value().dump().find("{\"key_id\":"), 0u) << "member order survives serialisation";
    const std::string key_id = info.value()["key_id"].get<std::string>();
    const std::string key = info.value()["key"].get<std::string>();
    // 32 bytes make ten full groups of three and one of two, and each group becomes four Base64
    // characters: 11 * 4 = 44.
    ASSERT_EQ(key.size(), 44u);
    EXPECT_EQ(base64::decode(key).value().size(), 32u);

    auto fetched = call("get_encryption_key", {{"keyId", key_id}});
    ASSERT_TRUE(fetched) << fetched.error();
    // Equality with a JSON string fails if the reply is wrapped in an object.
    EXPECT_EQ(fetched.value(), Json(key));
}

TEST_F(CommandRecordsTest, HashResultHoldsOnlyTheHashAndVerifyAnswersABoolean) {
    auto hashed = call("hash_password", {{"password", "correct horse"}});
    ASSERT_TRUE(hashed) << hashed.error();
    EXPECT_EQ(member_names(hashed.value()), std::vector<std::string>{"hash"});
    const std::string hash = hashed.value()["hash"].get<std::string>();
    // The prefix pins the Argon2 variant, version and cost settings; changing any of these in the
    // hashing code must be matched here.
    EXPECT_TRUE(hash.starts_with("$argon2id$v=19$m=19456,t=2,p=1$")) << hash;

    EXPECT_EQ(call("verify_password", {{"password", "correct horse"}, {"hash", hash}}).value(), Json(true));
    // The extra space at the end has to count, so passwords must not be trimmed.
    EXPECT_EQ(call("verify_password", {{"password", "correct horse "}, {"hash", hash}}).value(), Json(false));
    // A malformed hash is an error, distinct from the `false` of a wrong password.
    EXPECT_FALSE(call("verify_password", {{"password", "x"}, {"hash", "not a hash"}}));
}

TEST_F(CommandRecordsTest, EncryptResultMembersComeInOrderAndDecryptGivesTheText) {
    auto key = call("init_encryption_key");
    ASSERT_TRUE(key) << key.error();
    const Json key_text = key.value()["key"];

    // The escapes are the two UTF-8 bytes of an accented e, which takes the round trip beyond
    // ASCII. The second escape ends at the "s" because that is no hex digit; a letter from a to f
    // there would become part of it.
    auto encrypted = call("encrypt_value", {{"plaintext", "s\xC3\xA9same"}, {"key", key_text}});
    ASSERT_TRUE(encrypted) << encrypted.error();
    EXPECT_EQ(member_names(encrypted.value()), (std::vector<std::string>{"ciphertext", "nonce"}));

    auto decrypted = call("decrypt_value", {{"ciphertext", encrypted.value()["ciphertext"]},
                                            {"nonce", encrypted.value()["nonce"]},
                                            {"key", key_text}});
    ASSERT_TRUE(decrypted) << decrypted.error();
    EXPECT_EQ(decrypted.value(), Json("s\xC3\xA9same"));
}

TEST_F(CommandRecordsTest, ResetTakesTheFallbackKeyWithTheDataFolder) {
    auto key = call("init_encryption_key");
    ASSERT_TRUE(key) << key.error();
    const Json key_id = key.value()["key_id"];
    Json secrets = {{"encryptionKeyId", key_id}};
    // Puts the key's id into the secrets document, so that the reset runs while a stored document
    // names the key.
    ASSERT_TRUE(call("write_secrets_data", {{"jsonStr", secrets.dump(2)}}));

    auto reset = call("reset_all_data");
    ASSERT_TRUE(reset) << reset.error();
    EXPECT_TRUE(reset.value().is_null());
    // Asks for the same id as before, so the failure shows that the key itself is gone and not
    // just the document that named it.
    auto fetched = call("get_encryption_key", {{"keyId", key_id}});
    EXPECT_FALSE(fetched) << "the key must be gone after a reset";
}

TEST_F(CommandRecordsTest, SystemAuthenticationAvailabilityIsABoolean) {
    auto available = call("check_system_auth_available");
    // Either answer passes: only success and the type are checked, so the test does not depend on
    // how the machine is set up.
    ASSERT_TRUE(available);
    EXPECT_TRUE(available.value().is_boolean());
}

}  // namespace
}  // namespace tessera::testing
