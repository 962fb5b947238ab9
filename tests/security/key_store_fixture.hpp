/*
 * Points XDG_DATA_HOME at a fresh temporary folder while a test runs, and offers checks for the
 * ids, keys and error texts that the key store returns.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "core/base64.hpp"
#include "scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace tessera::testing {

// Each case gets its own data folder.
class KeyStoreFixture : public ::testing::Test {
protected:
    std::filesystem::path data_folder() const { return data_.path() / "Ombrel" / "data"; }
    std::filesystem::path key_file() const { return data_folder() / ".keyfile"; }

    // Declared before the variable that takes its path, so the variable is also put back before
    // the folder is removed.
    TempDir data_;
    ScopedEnv xdg_data_home_{"XDG_DATA_HOME", data_.path().string()};
};

inline bool is_keychain_key_id(const std::string& id) {
    static const std::regex form("quillnest-key-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(id, form);
}

// 32 bytes encode to 11 groups of four characters, which gives 44 with a single '=' at the end.
inline bool is_key_text(const std::string& key) {
    auto bytes = base64::decode(key);
    return key.size() == 44 && key.back() == '=' && bytes.ok() && bytes.value().size() == 32;
}

inline constexpr const char* kNotInKeychain = "Encryption key not found in keychain. App data may need to be reset.";
inline constexpr const char* kNoKeyFile = "Encryption key file not found. App data may need to be reset.";

}  // namespace tessera::testing
