#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "storage/file_commands.hpp"

namespace tessera::storage {

namespace {

void fill_random(unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::getrandom(bytes, size, 0);
        if (count < 0) {
            if (errno == EINTR) continue;
            // getrandom exists on every supported kernel; without a random source an
            // identifier would not be unique, which is worse than stopping.
            std::perror("getrandom");
            std::abort();
        }
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
}

}  // namespace

std::string generate_uuid() {
    unsigned char bytes[16];
    fill_random(bytes, sizeof bytes);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1],
                  bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace tessera::storage
