#pragma once
// The content of the fallback key file ".keyfile": the key text sealed with AES-256-GCM under
// a key bound to this machine and user account, in a versioned envelope. The file's owner-only
// mode is the real protection; the seal keeps the key from being usable as plain text when
// the file is copied elsewhere.
#include <string>

#include "core/result.hpp"

namespace tessera::security::key_file {

Result<std::string> seal(const std::string& key_text);

// The key text from a file's content: a sealed envelope, or a bare Base64 key of 32 bytes,
// which is taken unchanged. Fails with a short reason.
Result<std::string> open(const std::string& content);

}  // namespace tessera::security::key_file
