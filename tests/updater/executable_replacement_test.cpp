/*
 * Tests replacing a program file on disk with new content. One test checks content, permissions
 * and leftovers after a success, and two check the messages of failures. The read-only case runs
 * in a child process, because it may have to give up root for good.
 */
#include "updater/executable_replacement.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace tessera::updater {
namespace {

using namespace test;

// Masks off the file type, so the result compares directly with a chmod value.
mode_t mode_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(ExecutableReplacement, SwapsTheContentAndKeepsThePermissions) {
    TempDir dir;
    const auto program = dir / "tessera";
    write_file(program, "old program");
    ::chmod(program.c_str(), 0750);

    auto replaced = replace_executable(program, "new program");

    ASSERT_TRUE(replaced.ok()) << replaced.error();
    EXPECT_EQ(read_file(program), "new program");
    EXPECT_EQ(mode_of(program), 0750u);
    // Only the program itself may remain in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "a temporary file was left";
}

TEST(ExecutableReplacement, AMissingProgramFileIsAnError) {
    TempDir dir;
    auto replaced = replace_executable(dir / "gone", "new program");
    ASSERT_FALSE(replaced.ok());
    // rfind with position 0 matches only at the start, which makes this a prefix check.
    EXPECT_EQ(replaced.error().rfind("Failed to install the update: cannot read ", 0), 0u) << replaced.error();
}

// The install folder belongs to another user (as under /usr/bin): run the replacement as an
// unprivileged user when the tests run as root, since root may write anywhere.
TEST(ExecutableReplacement, AReadOnlyInstallFailsClearlyAndKeepsTheProgram) {
    TempDir dir;
    const auto folder = dir / "bin";
    fs::create_directory(folder);
    const auto program = folder / "tessera";
    // The file has to be written before its folder loses write permission.
    write_file(program, "old program");
    ::chmod(program.c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    ::chmod(dir.path().c_str(), 0755);

    // Carries the error text back, since the child's memory is separate and its gtest failures
    // would not reach the parent.
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe_fds[0]);
        // The group must change first: once the user is no longer root, setgid would be refused.
        // Exit code 2 makes the parent's status check fail.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        auto replaced = replace_executable(program, "new program");
        const std::string text = replaced.ok() ? "" : replaced.error();
        (void)!::write(pipe_fds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string error;
    char buffer[512];
    // Reading ends when no write end is open, so the parent closed its own copy first.
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // An empty error would mean that the replacement succeeded, so this also checks that it
    // failed.
    EXPECT_EQ(error, "Failed to install the update: the install folder " + folder.string() +
                         " is read-only (Permission denied). Update Tessera with the package manager that installed it.");
    EXPECT_EQ(read_file(program), "old program");
}

}  // namespace
}  // namespace tessera::updater
