/*
 * Checks the choice between painting on the CPU and on the GPU in two parts. The first passes
 * ready-made environments to the decision, so it depends on neither the machine's graphics nor its
 * variables. The second looks for render nodes in a temporary folder that the fixture empties
 * before each test and removes afterwards.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/logic/paint_mode.hpp"

namespace tessera::shell {
namespace {

using std::nullopt;

TEST(PaintMode, CpuPaintingOnlyWithoutAGpuAndWithoutTheUsersChoice) {
    struct Case {
        const char* what;
        PaintEnvironment environment;
        bool cpu;
    };
    // The fields are the user's WebKit setting, Mesa's software switch and whether there is a GPU.
    // A WebKit setting of either "0" or "1" gives false whatever the others say. Mesa's switch
    // forces CPU painting when it is "1", but not when it is "0", empty or "false".
    for (const Case& c : std::vector<Case>{
             {"a GPU, nothing set", {nullopt, nullopt, true}, false},
             {"no render node", {nullopt, nullopt, false}, true},
             {"Mesa forced to software", {nullopt, std::string("1"), true}, true},
             {"Mesa's switch off", {nullopt, std::string("0"), true}, false},
             {"Mesa's switch empty", {nullopt, std::string(""), true}, false},
             {"Mesa's switch false", {nullopt, std::string("false"), true}, false},
             {"the user asked WebKit for the GPU", {std::string("0"), nullopt, false}, false},
             {"the user asked WebKit for the CPU", {std::string("1"), nullopt, true}, false},
         }) {
        EXPECT_EQ(should_paint_on_cpu(c.environment), c.cpu) << c.what;
    }
}

class RenderNodes : public ::testing::Test {
protected:
    std::filesystem::path dri = std::filesystem::path(::testing::TempDir()) / "tessera-dri";
    void SetUp() override {
        std::filesystem::remove_all(dri);
        std::filesystem::create_directories(dri);
    }
    void TearDown() override { std::filesystem::remove_all(dri); }
    void node(const char* name, mode_t mode) {
        const auto path = dri / name;
        int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, mode);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // The mode given to open() is reduced by the process's umask, for example 0666 to 0644
        // under 022, so the exact mode is set again here.
        std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
    }
};

TEST_F(RenderNodes, ARenderNodeThisUserMayOpen) {
    node("card0", 0666);
    EXPECT_FALSE(has_gpu_render_node(dri)) << "a display node alone draws nothing";
    node("renderD128", 0666);
    EXPECT_TRUE(has_gpu_render_node(dri));
}

TEST_F(RenderNodes, AMissingFolderMeansNoGpu) {
    EXPECT_FALSE(has_gpu_render_node(dri / "absent"));
}

TEST_F(RenderNodes, ANodeClosedToThisUserDoesNotCount) {
    if (::geteuid() == 0) GTEST_SKIP() << "root opens any file";
    node("renderD128", 0600);
    std::filesystem::permissions(dri / "renderD128", std::filesystem::perms::none);
    EXPECT_FALSE(has_gpu_render_node(dri));
}

}  // namespace
}  // namespace tessera::shell
