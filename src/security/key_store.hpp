/*
 * Declares creating, fetching and deleting an encryption key; the key_id returned on creation is
 * what fetching takes later.
 */
#pragma once
#include <string>

#include "core/result.hpp"

namespace tessera::security {

struct KeyInfo {
    std::string key_id;
    std::string key;  // standard Base64 of 32 bytes
};

Result<KeyInfo> init_encryption_key();
Result<std::string> get_encryption_key(const std::string& key_id);
Result<void> delete_encryption_key(const std::string& key_id);

}  // namespace tessera::security
