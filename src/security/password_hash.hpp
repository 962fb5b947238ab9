#pragma once
#include <string>

#include "core/result.hpp"

namespace tessera::security {

// Argon2id in PHC string form.
Result<std::string> hash_password(const std::string& password);
// Malformed hash → failure; well-formed but not matching or unusable → false.
Result<bool> verify_password(const std::string& password, const std::string& phc_hash);

}  // namespace tessera::security
