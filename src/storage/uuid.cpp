/*
 * Formats 16 random bytes as a 36-character UUID after fixing its version and variant bits.
 */
#include <cstdio>

#include "core/random_bytes.hpp"
#include "storage/file_commands.hpp"

namespace tessera::storage {

Result<std::string> generate_uuid() {
    auto random = random_bytes(16);
    if (!random) return fail("Failed to generate an identifier: " + random.error());
    auto* bytes = reinterpret_cast<unsigned char*>(random.value().data());
    // Only the high four bits are forced, so 0xab becomes 0x4b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Here only the top two bits change: 0xff becomes 0xbf.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // Room for 32 hex digits, four hyphens and the closing NUL.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1],
                  bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return std::string(text);
}

}  // namespace tessera::storage
