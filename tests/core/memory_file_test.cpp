/*
 * Checks that memory files carry exact bytes, become unchangeable once sealed and can be mapped
 * only in that state. The contents come from a string, from a file's current position or from a
 * pipe, and are read back through the descriptor or the mapping. Sizes run from empty to several
 * megabytes, so that handling of partial transfers and page boundaries is exercised too.
 */
#include "core/memory_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/file_io.hpp"

namespace tessera {
namespace {

TEST(MemoryFile, HoldsTheBytesGivenAndLetsNobodyChangeThem) {
    const std::string cases[] = {"", std::string("a\0b", 3), std::string(3'000'000, 'x') + "\xC3\xAB"};
    for (const auto& bytes : cases) {
        auto file = memory_file_with("document", bytes);
        ASSERT_TRUE(file) << file.error();
        const int fd = file.value().get();
        // Reading starts at the descriptor's position, which writing the contents may have left at
        // the end.
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        auto read = read_all(fd);
        ASSERT_TRUE(read) << read.error();
        // Compared as a boolean so that a failure does not print megabytes of text.
        EXPECT_TRUE(read.value() == bytes) << "input of " << bytes.size() << " bytes";
        // The receiver reads what was sealed, not what someone wrote or cut afterwards.
        EXPECT_LT(::pwrite(fd, "z", 1, 0), 0);
        // Cutting an empty file to length 0 does not shrink it, so a seal against shrinking has
        // nothing to refuse.
        if (!bytes.empty()) {
            EXPECT_NE(::ftruncate(fd, 0), 0);
        }
        EXPECT_NE(::ftruncate(fd, static_cast<off_t>(bytes.size()) + 1), 0);
    }
}

TEST(MemoryFile, IsMappedAsItWasSealedWithTheRestOfItsLastPageReadable) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::string cases[] = {"", "{}", std::string(page, 'p'), std::string(3 * page + 5, 'x') + "\xC3\xAB"};
    for (const auto& bytes : cases) {
        auto file = memory_file_with("document", bytes);
        ASSERT_TRUE(file) << file.error();
        auto mapped = map_sealed_memory_file(file.value().get());
        ASSERT_TRUE(mapped) << mapped.error();
        file.value().close();  // the mapping outlives the descriptor
        const std::string_view seen = mapped.value().bytes();
        EXPECT_TRUE(seen == bytes) << "input of " << bytes.size() << " bytes";
        // With pages of 4096 bytes, "{}" leaves 4094 readable bytes and the last case, 7 bytes
        // into its fourth page, leaves 4089. The outer remainder turns a full page into 0, since
        // nothing past it is mapped.
        EXPECT_EQ(mapped.value().readable_past_end(), bytes.empty() ? 0 : (page - bytes.size() % page) % page);
        if (mapped.value().readable_past_end() > 0) {
            EXPECT_EQ(seen.data()[seen.size()], '\0');
        }
    }
}

TEST(MemoryFile, CopiesAFileFromWhereItStands) {
    char path[] = "/tmp/tessera-copied-XXXXXX";
    FileDescriptor source(::mkstemp(path));
    ::unlink(path);
    ASSERT_TRUE(source.valid());
    const std::string bytes = "skip:" + std::string(5'000'000, 'x') + "\xC3\xAB";
    ASSERT_TRUE(write_all(source.get(), bytes));
    // Offset 5 lies just behind "skip:", and the offset at the end must give an empty copy, not a
    // failure.
    for (const off_t from : {off_t{0}, off_t{5}, static_cast<off_t>(bytes.size())}) {
        ASSERT_EQ(::lseek(source.get(), from, SEEK_SET), from);
        auto copy = memory_file_copy_of(source.get(), "document");
        ASSERT_TRUE(copy) << copy.error();
        EXPECT_TRUE(copy.value().text.bytes() == std::string_view(bytes).substr(from)) << "from " << from;
        // Sealed as a memory file the page's bridge sends: nobody changes it after the check.
        EXPECT_LT(::pwrite(copy.value().file.get(), "z", 1, 0), 0);
    }
    auto not_a_file = memory_file_copy_of(-1, "document");
    EXPECT_FALSE(not_a_file);

    // A source sendfile cannot take goes through a buffer.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    FileDescriptor reading(ends[0]);
    {
        // The scope closes the writing end before the copy starts; while it stayed open, the
        // reader would wait for more input instead of seeing the end. The 15 bytes fit in the
        // pipe's buffer, so the write does not block.
        FileDescriptor writing(ends[1]);
        ASSERT_TRUE(write_all(writing.get(), "{\"piped\": true}"));
    }
    auto piped = memory_file_copy_of(reading.get(), "document");
    ASSERT_TRUE(piped) << piped.error();
    EXPECT_EQ(piped.value().text.bytes(), "{\"piped\": true}");
}

// Whoever still could change the bytes could change them between the check and the write.
TEST(MemoryFile, OnlyASealedOneIsMapped) {
    auto open = new_memory_file("document");
    ASSERT_TRUE(open) << open.error();
    ASSERT_TRUE(write_all(open.value().get(), "{}"));
    auto refused = map_sealed_memory_file(open.value().get());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "the memory file is not sealed");

    char path[] = "/tmp/tessera-mapped-XXXXXX";
    // An ordinary file cannot be sealed like a memory file, so it must be refused as well; the
    // error text is left open here.
    FileDescriptor plain(::mkstemp(path));
    ::unlink(path);
    ASSERT_TRUE(plain.valid());
    EXPECT_FALSE(map_sealed_memory_file(plain.get()));
}

}  // namespace
}  // namespace tessera
