/*
 * Checks that memory_file_with() returns a descriptor holding exactly the given bytes, and that
 * later writes, cuts and extensions through that descriptor fail.
 */
#include "core/memory_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/file_io.hpp"

namespace tessera {
namespace {

TEST(MemoryFile, HoldsTheBytesGivenAndLetsNobodyChangeThem) {
    // The explicit length keeps the NUL, which would otherwise end the literal after one
    // character.
    const std::string cases[] = {"", std::string("a\0b", 3), std::string(3'000'000, 'x') + "\xC3\xAB"};
    for (const auto& bytes : cases) {
        auto file = memory_file_with("document", bytes);
        ASSERT_TRUE(file) << file.error();
        const int fd = file.value().get();
        // Reading starts at the descriptor's offset, so it is set to the start first.
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        auto read = read_all(fd);
        ASSERT_TRUE(read) << read.error();
        EXPECT_TRUE(read.value() == bytes) << "input of " << bytes.size() << " bytes";
        // The receiver reads what was sealed, not what someone wrote or cut afterwards.
        EXPECT_LT(::pwrite(fd, "z", 1, 0), 0);
        // Cutting an empty file to zero bytes changes nothing, so no refusal is expected there.
        if (!bytes.empty()) {
            EXPECT_NE(::ftruncate(fd, 0), 0);
        }
        EXPECT_NE(::ftruncate(fd, static_cast<off_t>(bytes.size()) + 1), 0);
    }
}

}  // namespace
}  // namespace tessera
