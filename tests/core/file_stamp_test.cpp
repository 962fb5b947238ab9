/*
 * Checks that file_stamp() gives equal values for an untouched file, a different one after a
 * change, and none for a file that does not exist. The change test stamps a file, alters it by one
 * means and stamps it again.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/file_stamp.hpp"
#include "support/temp_dir.hpp"

namespace tessera {
namespace {

void write_file(const std::filesystem::path& path, const std::string& text, std::ios::openmode mode = std::ios::trunc) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next stamp sees the whole text.
    std::ofstream(path, std::ios::binary | mode) << text;
}

TEST(FileStamp, StaysWhileTheFileIsLeftAlone) {
    testing::TempDir dir;
    const auto path = dir / "app.json";
    EXPECT_EQ(file_stamp(path), std::nullopt);
    write_file(path, "{\"links\": []}");
    const auto stamp = file_stamp(path);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(file_stamp(path), stamp);
    // {"links": []} is 13 bytes long, with no newline added.
    EXPECT_EQ(stamp->size, 13);
}

// The ways a document's file changes under a reader; coarse clocks make the times alone
// unreliable within a few milliseconds, so each case changes what the stamp holds besides them.
TEST(FileStamp, ChangesWhenTheFileDoes) {
    const std::string text = "{\"links\": []}";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
    };
    const std::vector<Case> cases = {
        {"replaced by a rename, same bytes",
         [&](const auto& path) {
             // The rename puts a different inode under the same name while the size stays 13.
             write_file(path.string() + ".tmp", text);
             std::filesystem::rename(path.string() + ".tmp", path);
         }},
        {"appended to", [](const auto& path) { write_file(path, "\n", std::ios::app); }},
        {"cut short", [](const auto& path) { std::filesystem::resize_file(path, 5); }},
        {"written with another time",
         [](const auto& path) {
             // The entries are the access and modification times, as seconds and nanoseconds.
             // Size, bytes and inode stay as they were, so a stamp without a time would miss this
             // case.
             const timespec times[2] = {{1000, 1}, {1000, 1}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
        {"removed", [](const auto& path) { std::filesystem::remove(path); }},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        const auto path = dir / "app.json";
        write_file(path, text);
        const auto before = file_stamp(path);
        ASSERT_TRUE(before) << c.what;
        c.change(path);
        // Both sides are optionals: after a removal the new stamp is empty, which differs from any
        // stamp taken before.
        EXPECT_NE(file_stamp(path), before) << c.what;
    }
}

}  // namespace
}  // namespace tessera
