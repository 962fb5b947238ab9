#pragma once
#include <string>

namespace tessera::security {

// The reason of OpenSSL's most recent error (and clears its queue), or `fallback` when
// OpenSSL recorded none.
std::string openssl_error(const std::string& fallback);

}  // namespace tessera::security
