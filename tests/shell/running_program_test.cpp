#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "shell/logic/running_program.hpp"

namespace tessera::shell {
namespace {

// After an update renamed the new program over the old one, the relaunch must start the file
// at the original path, not a name with the kernel's mark in it.
TEST(RunningProgram, LinkTextWithoutTheDeletedMark) {
    struct Case {
        const char* link;
        const char* path;
    };
    for (const Case& c : std::vector<Case>{
             {"/opt/tessera/tessera (deleted)", "/opt/tessera/tessera"},
             {"/opt/tessera/tessera", "/opt/tessera/tessera"},
             {"/opt/my (deleted) apps/tessera", "/opt/my (deleted) apps/tessera"},
         }) {
        EXPECT_EQ(program_path_from_link(c.link), std::filesystem::path(c.path)) << c.link;
    }
}

TEST(RunningProgram, NamesThisProcessFile) {
    const auto program = running_program();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(std::filesystem::equivalent(program, "/proc/self/exe"));
}

}  // namespace
}  // namespace tessera::shell
