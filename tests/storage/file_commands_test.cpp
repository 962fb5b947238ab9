/*
 * Exercises the file commands against real files in the fixture's data folder. Saving takes base64
 * text and stores the decoded bytes, and reading gives base64 back, so the tests check both the
 * answers and the bytes on disk. Further tests pin down the error texts, the rule that paths must
 * resolve inside the data folder, and how links are treated. UUID generation is tested apart,
 * since it needs no folder.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/base64.hpp"
#include "storage/file_commands.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// Creates the data folder up front, so the tests can place links directly in it. in_data() joins
// text without normalising it, so "..", doubled slashes and trailing slashes reach the commands as
// written.
class FileCommandsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        fs::create_directories(data_folder());
    }
    std::string in_data(const std::string& relative) const { return (data_folder() / relative).string(); }
};

TEST_F(FileCommandsTest, SavedBytesReadBackExactlyAndFoldersAreCreatedOnFirstUse) {
    std::string bytes;
    // Every byte value once, including NUL and bytes above 0x7F, so any text handling on the way
    // to disk would show.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    const std::string path = in_data("images/profile/avatar.png");

    auto saved = storage::save_file_bytes(path, base64::encode(bytes));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(read_file(path), bytes);
    EXPECT_TRUE(storage::file_exists(path));

    auto read = storage::read_file_base64(path);
    ASSERT_TRUE(read && read.value()) << (read ? "" : read.error());
    EXPECT_EQ(*read.value(), base64::encode(bytes));

    // The second save also shows that an existing file is replaced: its 256 old bytes must be
    // gone.
    ASSERT_TRUE(storage::save_file_bytes(path, ""));
    read = storage::read_file_base64(path);
    ASSERT_TRUE(read && read.value());
    EXPECT_EQ(*read.value(), "") << "an empty file reads as the empty string";
}

// A read has three outcomes: an error, a success without a value when nothing is there, and a
// success with base64 text. Deleting a missing file counts as success, so callers need not check
// first.
TEST_F(FileCommandsTest, MissingPathsAreNotFailures) {
    const std::string missing = in_data("cache/favicons/none.png");
    EXPECT_FALSE(storage::file_exists(missing));
    auto read = storage::read_file_base64(missing);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.value().has_value());
    EXPECT_TRUE(storage::delete_file(missing));
}

// file_exists answers true for a folder, so a true answer does not promise that a read or delete
// will work.
TEST_F(FileCommandsTest, FoldersExistButCannotBeReadOrDeletedAsFiles) {
    fs::create_directories(in_data("images/links"));
    EXPECT_TRUE(storage::file_exists(in_data("images/links")));
    EXPECT_TRUE(storage::file_exists(in_data("images/links/")));

    auto read = storage::read_file_base64(in_data("images/links"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "Failed to read file: Is a directory");

    auto deleted = storage::delete_file(in_data("images/links"));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error(), "Failed to delete file: Is a directory");

    auto saved = storage::save_file_bytes(in_data("images/links"), "AAAA");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Failed to write file: Is a directory");

    // Here a plain file stands where the path needs a parent folder, so the save fails while
    // creating folders, with a different message from the one for writing.
    write_file(in_data("images/file"), "x");
    saved = storage::save_file_bytes(in_data("images/file/inside.png"), "AAAA");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Failed to create directory: File exists");
}

TEST_F(FileCommandsTest, DeleteRemovesTheFile) {
    write_file(in_data("images/links/a.png"), "png");
    ASSERT_TRUE(storage::delete_file(in_data("images/links/a.png")));
    EXPECT_FALSE(fs::exists(in_data("images/links/a.png")));
}

// Decoding must succeed before the target is touched; a save that truncated the file first would
// lose "original" on bad input.
TEST_F(FileCommandsTest, BadBase64LeavesTheExistingFileUnchanged) {
    const std::string path = in_data("images/links/a.png");
    write_file(path, "original");
    // An empty second field marks text that must be accepted. In "QR==" the R has the value 17,
    // binary 010001; one output byte uses only its top two bits, and the remaining 0001 must be
    // zero, hence the stray bits error.
    const std::pair<std::string, std::string> cases[] = {
        {"QUJD", ""},  // valid, for contrast
        {"QUI", "Invalid base64 data: invalid length 3: not a multiple of 4"},
        {"QUJD\nREVG", "Invalid base64 data: invalid byte 0x0A at offset 4"},
        {"QU*D", "Invalid base64 data: invalid character '*' at offset 2"},
        {"QR==", "Invalid base64 data: invalid last character 'R' at offset 1: stray bits"},
    };
    for (const auto& [text, error] : cases) {
        auto saved = storage::save_file_bytes(path, text);
        if (error.empty()) {
            ASSERT_TRUE(saved) << saved.error();
            // The accepted case has overwritten the file, so it is put back for the cases that
            // expect it unchanged.
            write_file(path, "original");
            continue;
        }
        ASSERT_FALSE(saved) << text;
        EXPECT_EQ(saved.error(), error);
        EXPECT_EQ(read_file(path), "original");
    }
}

// Each path here leads out of the data folder, by its text or through a link, or is not a usable
// absolute path. Besides the answers, the test checks that nothing outside was changed, created or
// removed.
TEST_F(FileCommandsTest, PathsAreConfinedToTheDataFolder) {
    const fs::path outside = root() / "outside";
    write_file(outside / "secret.txt", "keep");
    write_file(root() / "xdg" / "Ombrel2" / "twin.txt", "keep");
    fs::create_directories(data_folder() / "images");
    fs::create_directory_symlink(outside, data_folder() / "images" / "escape");
    fs::create_symlink(outside / "secret.txt", data_folder() / "images" / "link.txt");
    // Links to names that do not exist yet: opening one to write would create the target.
    fs::create_symlink(outside / "planted.png", data_folder() / "images" / "dangling.png");
    // A relative target is resolved from the folder holding the link: three steps up from images
    // pass Ombrel and xdg and arrive at root, so this points to outside/relative.png.
    fs::create_symlink("../../../outside/relative.png", data_folder() / "images" / "dangling-relative.png");
    fs::create_directories(data_folder() / "cache");
    fs::create_directory_symlink("../../../outside", data_folder() / "cache" / "up");

    // The Ombrel2 path begins with the same characters as the data folder's, so comparing plain
    // text prefixes would let it in. The path with a NUL looks harmless up to that byte, where a C
    // call would stop reading, but continues with steps that lead outside.
    const std::string escaping[] = {
        (outside / "secret.txt").string(),
        in_data("images/../../../outside/secret.txt"),
        in_data("images/escape/secret.txt"),
        in_data("images/link.txt"),
        in_data("images/escape/new/deeper.txt"),
        in_data("images/dangling.png"),
        in_data("images/dangling-relative.png"),
        in_data("cache/up/secret.txt"),
        in_data("cache/up/new.png"),
        (root() / "xdg" / "Ombrel2" / "twin.txt").string(),
        "/etc/passwd",
        "relative/to/the/working/folder.txt",
        std::string("") + in_data("images/a.png") + std::string(1, '\0') + "/../../../../outside/secret.txt",
        "",
    };
    for (const auto& path : escaping) {
        SCOPED_TRACE(path);
        // An escaping path is reported as absent even where a file is really there, so the answer
        // reveals nothing about the outside.
        EXPECT_FALSE(storage::file_exists(path));

        auto saved = storage::save_file_bytes(path, "AAAA");
        ASSERT_FALSE(saved);
        EXPECT_TRUE(saved.error().starts_with("Failed to write file: ")) << saved.error();

        auto read = storage::read_file_base64(path);
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().starts_with("Failed to read file: ")) << read.error();

        auto deleted = storage::delete_file(path);
        ASSERT_FALSE(deleted);
        EXPECT_TRUE(deleted.error().starts_with("Failed to delete file: ")) << deleted.error();
    }
    // The loop checks only the prefixes because the reason can differ between paths; for these
    // plain outside paths the full text is fixed.
    EXPECT_EQ(storage::delete_file("/etc/passwd").error(), "Failed to delete file: path is outside the data folder");
    EXPECT_EQ(storage::save_file_bytes("/tmp/x.png", "AAAA").error(), "Failed to write file: path is outside the data folder");
    EXPECT_EQ(storage::read_file_base64("/etc/passwd").error(), "Failed to read file: path is outside the data folder");
    EXPECT_EQ(read_file(outside / "secret.txt"), "keep");
    EXPECT_EQ(read_file(root() / "xdg" / "Ombrel2" / "twin.txt"), "keep");
    EXPECT_FALSE(fs::exists(outside / "new"));
    // The one entry is secret.txt. Saves through the dangling links or into escape/new would have
    // added others.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "nothing was created outside";
    EXPECT_EQ(storage::save_file_bytes(in_data("images/dangling.png"), "AAAA").error(),
              "Failed to write file: path is outside the data folder");
    EXPECT_TRUE(fs::is_symlink(data_folder() / "images" / "dangling.png")) << "a refused delete leaves the link";
}

// A link is judged by where it leads, not refused for being one. Reads and saves go through it,
// while a delete acts on the link itself and leaves its target alone.
TEST_F(FileCommandsTest, LinksThatStayInsideAreFollowed) {
    write_file(in_data("images/links/a.png"), "png");
    fs::create_directory_symlink("links", data_folder() / "images" / "alias");
    fs::create_symlink("../links/a.png", data_folder() / "images" / "links" / "b.png");
    EXPECT_TRUE(storage::file_exists(in_data("images/alias/a.png")));
    auto read = storage::read_file_base64(in_data("images/links/b.png"));
    ASSERT_TRUE(read && read.value()) << (read ? "" : read.error());
    // "cG5n" is base64 for "png", the content of a.png behind the link.
    EXPECT_EQ(*read.value(), "cG5n");
    ASSERT_TRUE(storage::save_file_bytes(in_data("images/alias/c.png"), "AAAA"));
    EXPECT_TRUE(fs::exists(in_data("images/links/c.png")));
    ASSERT_TRUE(storage::delete_file(in_data("images/links/b.png")));
    EXPECT_FALSE(fs::exists(in_data("images/links/b.png"))) << "the link itself is removed";
    EXPECT_EQ(read_file(in_data("images/links/a.png")), "png");
}

// The ".." , "." and "//" parts are harmless as long as the resolved path stays inside, even when
// the last folders do not exist yet.
TEST_F(FileCommandsTest, PathsThatStayInsideAfterNormalisingAreAccepted) {
    const std::string inside[] = {
        in_data("images/links/../links/a.png"),
        in_data("./images//links/b.png"),
        in_data("cache/favicons/new/sub/c.png"),
    };
    for (const auto& path : inside) {
        auto saved = storage::save_file_bytes(path, "AAAA");
        ASSERT_TRUE(saved) << path << ": " << saved.error();
        EXPECT_TRUE(storage::file_exists(path)) << path;
    }

    // The data folder reached through a symbolic link (e.g. a linked home) is still inside.
    fs::create_directory_symlink(root() / "xdg", root() / "xdg-link");
    // Overrides the fixture's value for the rest of this test, then restores it.
    ScopedEnv xdg("XDG_DATA_HOME");
    xdg.set((root() / "xdg-link").string());
    EXPECT_TRUE(storage::file_exists((root() / "xdg-link" / "Ombrel" / "images" / "links" / "a.png").string()));
    // in_data() still spells the path through the real xdg folder, so both spellings must be
    // accepted while the variable names the link.
    EXPECT_TRUE(storage::file_exists(in_data("images/links/a.png")));
}

// The pattern fixes the version digit at 4 and limits the variant digit to 8, 9, a or b. The set
// drops duplicates, so 200 entries mean that no two texts were equal.
TEST(GenerateUuid, GivesDistinctLowerCaseVersion4Texts) {
    const std::regex format("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string uuid = storage::generate_uuid().value();
        EXPECT_TRUE(std::regex_match(uuid, format)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace tessera::testing
