/*
 * Runs the system authentication code against a shell script named sudo that comes first on PATH,
 * so no real password or sudo policy is involved. The script leaves its arguments and its input in
 * files beside it, and the tests read these back to see how it was called. One further test uses
 * an empty PATH, where no sudo can be found.
 */
#include "security/system_auth.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace tessera::security {
namespace {

using tessera::testing::ScopedEnv;
using tessera::testing::TempDir;

// A file that does not exist reads as an empty text, so a log that was never written compares
// equal to "".
std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A stand-in `sudo` first on the search path: it logs its arguments, keeps what arrives on its
// standard input, and accepts the password "right password".
class StandInSudo : public ::testing::Test {
protected:
    void SetUp() override { install(read_input_script()); }

    // The first argument picks the branch. The -S branch reads until end of input, so it finishes
    // only once the caller closes the pipe. The shell's $(...) drops trailing newlines, so "right
    // password\n" is accepted, but a trailing space still counts.
    std::string read_input_script() const {
        const std::string dir = bin_.path().string();
        return "#!/bin/sh\n"
               "echo \"$*\" >> '" + dir + "/args.log'\n"
               "case \"$1\" in\n"
               "  --version) exit 0 ;;\n"
               "  -k) exit 0 ;;\n"
               "  -S) cat > '" + dir + "/input'\n"
               "      [ \"$(cat '" + dir + "/input')\" = 'right password' ] && exit 0; exit 1 ;;\n"
               "esac\n"
               "exit 2\n";
    }

    void install(const std::string& script) {
        const auto path = bin_.path() / "sudo";
        // The temporary stream closes here, so the script is complete and no longer open for
        // writing when it is run. Installing again replaces the old text.
        std::ofstream(path) << script;
        chmod(path.c_str(), 0755);
    }

    std::string args_log() const { return read_all(bin_.path() / "args.log"); }
    std::string input() const { return read_all(bin_.path() / "input"); }

    TempDir bin_;
    ScopedEnv path_{"PATH", bin_.path().string() + ":/usr/bin:/bin"};
};

TEST_F(StandInSudo, IsAvailable) {
    EXPECT_TRUE(check_system_auth_available());
    EXPECT_EQ(args_log(), "--version\n");
}

TEST_F(StandInSudo, ThePasswordGoesOnlyToStandardInputAndTheCacheIsDroppedAfter) {
    struct Case {
        std::string password;
        bool accepted;
    } cases[] = {{"right password", true}, {"wrong password", false}, {"", false}, {"right password ", false}};
    for (const auto& c : cases) {
        // The script appends to its log, so the lines of the previous case have to go first.
        std::filesystem::remove(bin_.path() / "args.log");
        auto verdict = verify_system_auth(c.password);
        ASSERT_TRUE(verdict.ok()) << verdict.error();
        EXPECT_EQ(verdict.value(), c.accepted) << "'" << c.password << "'";
        EXPECT_EQ(input(), c.password + "\n");
        // With -v, the first -k makes sudo ignore cached credentials, so an earlier login cannot
        // vouch for a wrong password. The second call drops what a success has cached, and it is
        // made after a refusal too.
        EXPECT_EQ(args_log(), "-S -k -v\n-k\n");
    }
}

TEST_F(StandInSudo, AChildThatStopsReadingCannotTakeTheHostDown) {
    install("#!/bin/sh\nexit 1\n");
    // 4 MiB cannot fit in the pipe and the script exits without reading, so the write meets a
    // closed pipe. By default the resulting SIGPIPE would end the test process.
    auto verdict = verify_system_auth(std::string(4 << 20, 'p'));  // far more than a pipe holds
    ASSERT_TRUE(verdict.ok()) << verdict.error();
    EXPECT_FALSE(verdict.value());
}

TEST_F(StandInSudo, AnUnavailableSudoAnswersFalse) {
    install("#!/bin/sh\nexit 1\n");
    EXPECT_FALSE(check_system_auth_available());
}

TEST(NoSudo, IsNotAvailableAndVerificationFails) {
    TempDir empty;
    ScopedEnv path("PATH", empty.path().string());
    EXPECT_FALSE(check_system_auth_available());
    auto verdict = verify_system_auth("anything");
    // A sudo that cannot be started is an error, unlike one that runs and refuses, which gives
    // false.
    ASSERT_FALSE(verdict.ok());
    EXPECT_EQ(verdict.error(), "System authentication not available: No such file or directory");
}

}  // namespace
}  // namespace tessera::security
