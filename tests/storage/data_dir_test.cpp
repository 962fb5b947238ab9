/*
 * Checks where the data folder lies, which folders init_app_dirs creates with which modes, and how
 * errors and odd paths are worded. The fixture's data_folder() is what storage must arrive at
 * through the environment.
 */
#include <gtest/gtest.h>

#include "storage/data_dir.hpp"
#include "storage/documents.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

using DataDirTest = StorageTest;

TEST_F(DataDirTest, FollowsXdgDataHomeAndFallsBackToHomeLocalShare) {
    auto folder = storage::data_dir();
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(folder.value(), data_folder());

    ScopedEnv home("HOME");
    home.set((root() / "home").string());
    // An empty XDG_DATA_HOME counts as unset, so both rounds must end up under HOME.
    for (bool empty_xdg : {true, false}) {
        ScopedEnv xdg("XDG_DATA_HOME");
        if (empty_xdg) xdg.set("");
        else xdg.unset();
        auto fallback = storage::data_dir();
        ASSERT_TRUE(fallback) << fallback.error();
        EXPECT_EQ(fallback.value(), root() / "home" / ".local" / "share" / "Ombrel");
    }
}

TEST_F(DataDirTest, GetAppDataDirNamesTheFolderWithoutCreatingIt) {
    auto path = storage::get_app_data_dir();
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(path.value(), data_folder().string());
    EXPECT_FALSE(std::filesystem::exists(data_folder()));
}

TEST_F(DataDirTest, InitAppDirsCreatesThePrivateTreeAndIsRepeatable) {
    // The second run meets folders that already exist and must succeed all the same.
    for (int run = 0; run < 2; ++run) {
        auto path = storage::init_app_dirs();
        ASSERT_TRUE(path) << path.error();
        EXPECT_EQ(path.value(), data_folder().string());
    }
    for (const char* folder : {"data", "images/links", "cache/favicons"}) {
        EXPECT_TRUE(std::filesystem::is_directory(data_folder() / folder)) << folder;
    }
    EXPECT_FALSE(std::filesystem::exists(data_folder() / "images" / "profile"));
    EXPECT_EQ(mode_of(data_folder()), 0700u);
    EXPECT_EQ(mode_of(data_folder() / "data"), 0700u);
}

TEST_F(DataDirTest, InitAppDirsNamesTheFolderItCouldNotCreate) {
    // A file named images stops images/links from being created. data is made before it, so it is
    // there when the call fails.
    write_file(data_folder() / "images", "a file where a folder belongs");
    auto path = storage::init_app_dirs();
    ASSERT_FALSE(path);
    EXPECT_EQ(path.error(), "Failed to create directory " + (data_folder() / "images" / "links").string() + ": File exists");
    EXPECT_TRUE(std::filesystem::is_directory(data_folder() / "data")) << "folders before the failure stay";
}

TEST(PathText, ReplacesBytesThatAreNotUtf8) {
    EXPECT_EQ(storage::path_text("/home/z\xC3\xA9/Ombrel"), "/home/z\xC3\xA9/Ombrel");
    // E9 starts a three-byte sequence in UTF-8, but a slash follows, so this one byte becomes
    // U+FFFD, which is EF BF BD.
    EXPECT_EQ(storage::path_text("/home/z\xE9/Ombrel"), "/home/z\xEF\xBF\xBD/Ombrel");
}

}  // namespace
}  // namespace tessera::testing
