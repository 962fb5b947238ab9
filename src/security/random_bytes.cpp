/*
 * Fills a string with OpenSSL's random bytes; a count of zero skips the generator and gives an
 * empty string, while failures carry OpenSSL's reason.
 */
#include "security/random_bytes.hpp"

#include <openssl/err.h>
#include <openssl/rand.h>

#include "security/openssl_error.hpp"

namespace tessera::security {

Result<std::string> random_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        return fail(openssl_error("the random source failed"));
    }
    return bytes;
}

}  // namespace tessera::security
