/*
 * Drives storage::replace_atomically on real files and checks what is left on disk: the target's
 * content and mode, and whether the temp file beside it is gone. New content goes to the name that
 * temp_path_for derives from the target, then a rename puts it in place. Because that name is
 * known, a test can occupy it with a stale file, a folder or a symlink before the call. The last
 * two tests also go through the document writers.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "storage/atomic_replace.hpp"
#include "storage/documents.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempPath, ReplacesTheExtensionWithJsonTmp) {
    // The last extension is swapped, so archive.tar.gz loses just .gz. A name that starts with its
    // only dot has no extension for std::filesystem, so .keyfile keeps its whole name and gets
    // .json.tmp appended.
    const std::pair<fs::path, fs::path> cases[] = {
        {"/d/data/app.json", "/d/data/app.json.tmp"},
        {"/d/data/secrets.json", "/d/data/secrets.json.tmp"},
        {"/d/data/.keyfile", "/d/data/.keyfile.json.tmp"},
        {"/d/data/noext", "/d/data/noext.json.tmp"},
        {"/d/data/archive.tar.gz", "/d/data/archive.tar.json.tmp"},
    };
    for (const auto& [target, temp] : cases) EXPECT_EQ(storage::temp_path_for(target), temp) << target;
}

class AtomicReplaceTest : public StorageTest {
protected:
    fs::path target() const { return root() / "folder" / "doc.json"; }
    fs::path temp() const { return root() / "folder" / "doc.json.tmp"; }
};

TEST_F(AtomicReplaceTest, CreatesMissingFoldersAndReplacesThroughTheTempName) {
    ASSERT_TRUE(storage::replace_atomically(target(), "first"));
    ASSERT_TRUE(storage::replace_atomically(target(), "second, longer"));
    EXPECT_EQ(read_file(target()), "second, longer");
    EXPECT_FALSE(fs::exists(temp()));
}

TEST_F(AtomicReplaceTest, KeyFileComesOutOwnerOnlyEvenThroughAStaleWideTemp) {
    const fs::path key_file = root() / "data" / ".keyfile";
    write_file(root() / "data" / ".keyfile.json.tmp", "stale");
    // A rename carries the temp file's mode along, so 0777 would show up on the key file if the
    // stale temp were reused as it is.
    fs::permissions(root() / "data" / ".keyfile.json.tmp", fs::perms::all);
    ASSERT_TRUE(storage::replace_atomically(key_file, "secret"));
    EXPECT_EQ(read_file(key_file), "secret");
    EXPECT_EQ(mode_of(key_file), 0600u);
}

// Each failure stops the replacement with its own text and leaves the target as it was.
// The injections work for root too (no permission tricks).
TEST_F(AtomicReplaceTest, EveryFailingStepKeepsThePreviousContent) {
    ASSERT_TRUE(storage::replace_atomically(target(), "previous"));

    {
        SCOPED_TRACE("temp path taken by a folder");
        // A folder with something in it can be neither unlinked nor removed with rmdir, so the
        // temp name stays blocked.
        fs::create_directories(temp() / "inside");
        auto replaced = storage::replace_atomically(target(), "new");
        ASSERT_FALSE(replaced);
        EXPECT_EQ(replaced.error(), "Failed to create temp file: Is a directory");
        EXPECT_EQ(read_file(target()), "previous");
        fs::remove_all(temp());
    }
    {
        SCOPED_TRACE("disk full (file size limit)");
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // makes the write fail with EFBIG, the error text expected below.
        auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = saved;
        // Only the soft limit drops, so it can be raised again without privileges. The text below
        // has 20 bytes.
        tiny.rlim_cur = 4;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        auto replaced = storage::replace_atomically(target(), "more than four bytes");
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // Limit and handler are put back before the first assertion, because ASSERT returns from
        // the test at once and both settings hold for the whole process.
        std::signal(SIGXFSZ, old_handler);
        ASSERT_FALSE(replaced);
        EXPECT_EQ(replaced.error(), "Failed to write temp file: File too large");
        EXPECT_EQ(read_file(target()), "previous");
        EXPECT_TRUE(fs::exists(temp())) << "a failed replacement leaves its temp file";
    }
    {
        SCOPED_TRACE("rename refused");
        const fs::path blocked = root() / "folder" / "blocked.json";
        // A rename cannot put a file over a folder, so this fails at the last step, with the temp
        // file already written in full.
        fs::create_directories(blocked / "occupied");
        auto replaced = storage::replace_atomically(blocked, "new");
        ASSERT_FALSE(replaced);
        EXPECT_EQ(replaced.error(), "Failed to rename temp file to final: Is a directory");
        EXPECT_TRUE(fs::is_directory(blocked / "occupied"));
        EXPECT_EQ(read_file(root() / "folder" / "blocked.json.tmp"), "new");
    }
    {
        SCOPED_TRACE("parent folder cannot be created");
        write_file(root() / "file", "x");
        auto replaced = storage::replace_atomically(root() / "file" / "sub" / "doc.json", "new");
        ASSERT_FALSE(replaced);
        EXPECT_EQ(replaced.error(), "Failed to create parent dir: File exists");
    }

    // doc.json.tmp is still there from the disk-full step, so this also shows that a leftover does
    // not block the next replacement.
    ASSERT_TRUE(storage::replace_atomically(target(), "after the failures"));
    EXPECT_EQ(read_file(target()), "after the failures");
}

// A planted link in place of the temp (or a left-over one) only loses itself: its target
// keeps its content and mode.
TEST_F(AtomicReplaceTest, ATempThatIsALinkIsReplacedNotFollowed) {
    const fs::path outside = root() / "outside.txt";
    const fs::path data = data_folder() / "data";
    const std::pair<fs::path, std::function<Result<void>()>> cases[] = {
        {data / "app.json", [] { return storage::write_app_data("{\"v\": 1}"); }},
        {data / "secrets.json", [] { return storage::write_secrets_data("{\"v\": 1}"); }},
        {data / ".keyfile", [&] { return storage::replace_atomically(data / ".keyfile", "key"); }},
    };
    for (const auto& [target, write] : cases) {
        SCOPED_TRACE(target.filename().string());
        write_file(outside, "keep");
        // Mode 0604 differs from the 0600 expected on the target, so a chmod that went through the
        // link would show.
        fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        fs::create_directories(data);
        fs::remove(storage::temp_path_for(target));
        fs::create_symlink(outside, storage::temp_path_for(target));

        auto written = write();
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(read_file(outside), "keep");
        EXPECT_EQ(mode_of(outside), 0604u);
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(mode_of(target), 0600u);
        // symlink_status looks at the name itself, so a leftover link would count even if it
        // pointed nowhere.
        EXPECT_FALSE(fs::exists(fs::symlink_status(storage::temp_path_for(target))));
    }
}

TEST_F(AtomicReplaceTest, WriteDocumentFailureReachesTheCommand) {
    // The folder takes just the temp name of app.json, so secrets.json can still be written while
    // app.json fails.
    fs::create_directories(data_folder() / "data" / "app.json.tmp");
    ASSERT_TRUE(storage::write_secrets_data("{}"));
    auto written = storage::write_app_data("{}");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "Failed to create temp file: Is a directory");
    EXPECT_FALSE(fs::exists(app_json()));
}

}  // namespace
}  // namespace tessera::testing
