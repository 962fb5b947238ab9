/*
 * Fills a string of the requested length from getrandom, retrying when a signal interrupts it.
 */
#include "core/random_bytes.hpp"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace tessera {

Result<std::string> random_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t filled = 0; filled < count;) {
        // One call may deliver fewer bytes than asked, so each round continues after those already
        // filled.
        const ssize_t got = ::getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail("the random source failed: " + std::generic_category().message(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace tessera
