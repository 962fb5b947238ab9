/*
 * Turns one queued OpenSSL error code into text and empties the queue; the fallback also covers
 * codes without a reason string.
 */
#include "security/openssl_error.hpp"

#include <openssl/err.h>

namespace tessera::security {

std::string openssl_error(const std::string& fallback) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return fallback;
    const char* reason = ERR_reason_error_string(code);
    return reason != nullptr ? reason : fallback;
}

}  // namespace tessera::security
