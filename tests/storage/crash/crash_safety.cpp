// Kills a process that keeps saving the workspace document with SIGKILL at random moments and
// checks after every kill that the document is complete and exactly one of the versions the
// process was writing, that the kept previous copy is one too, and that at most the one
// temporary file is left. Prints its figures; exits 1 on the first broken document.
//
//   crash_safety WRITER [--kills N] [--max-delay-ms M] [--seed S]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "versions.hpp"

// posix_spawn hands this on to the writer, including the XDG_DATA_HOME that run sets.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using tessera::crash::claimed_version;
using tessera::crash::version_text;

struct Options {
    std::string writer;
    long kills = 300;
    long max_delay_ms = 60;
    // A seed drawn here is printed at the end; passing it with --seed repeats the same delays,
    // though not the exact point each kill hits.
    unsigned seed = std::random_device{}();
};

struct Figures {
    long kills = 0;
    long completed_writes = 0;
    long temp_left = 0;
    // Kills after which the document was already the version not yet announced: the save was in
    // place, but the writer died before it could say so.
    long in_progress_found = 0;
    long no_document_yet = 0;
};

// Tells a file that cannot be opened (nullopt) from an empty one (an empty string), which counts
// as a broken document.
std::optional<std::string> read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool is_version(const std::string& text, std::uint64_t n) { return text == version_text(n); }

// Starts the writer on versions from `first`; its standard output (the completed versions)
// comes back through `announcements`.
pid_t start_writer(const Options& options, std::uint64_t first, int& announcements) {
    int pipe_ends[2];
    // O_CLOEXEC keeps both ends out of the writer; only the copy that dup2 puts on its standard
    // output survives the exec.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    const std::string first_text = std::to_string(first);
    char* argv[] = {const_cast<char*>(options.writer.c_str()), const_cast<char*>(first_text.c_str()), nullptr};
    pid_t pid = -1;
    // On failure posix_spawn returns an error number and may leave pid unspecified, so it is set
    // back to -1 for the caller's check.
    if (::posix_spawn(&pid, options.writer.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    // The parent's write end is closed by now, so the writer holds the last one and its death
    // gives the reader end of file. The caller gets the read end, which read_announcements closes.
    announcements = pipe_ends[0];
    return pid;
}

// Reads to end of file, so it must be called after the kill or it would wait for as long as the
// writer runs. What the writer had flushed before it died stays in the pipe.
std::vector<std::uint64_t> read_announcements(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (count < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    std::vector<std::uint64_t> versions;
    std::istringstream lines(text);
    for (std::uint64_t n; lines >> n;) versions.push_back(n);
    return versions;
}

std::optional<std::string> check_folder(const fs::path& data, Figures& figures) {
    const std::set<std::string> allowed = {"app.json", "app.json.prev", "app.json.tmp"};
    std::error_code error;
    // With an error code the loop simply does not run if the folder is missing, as after a kill
    // before the first save.
    for (const auto& entry : fs::directory_iterator(data, error)) {
        const auto name = entry.path().filename().string();
        if (!allowed.contains(name)) return "unexpected file " + name;
        if (name == "app.json.tmp") ++figures.temp_left;
    }
    if (auto previous = read_whole(data / "app.json.prev")) {
        // The head names the version, and the whole text is then compared with it, so a file cut
        // off after its head is caught.
        auto n = claimed_version(*previous);
        if (!n || !is_version(*previous, *n)) return std::string("app.json.prev is not one of the versions written");
    }
    return std::nullopt;
}

int run(const Options& options) {
    // mkdtemp writes the folder's name over the Xs, so this has to be a writable array.
    char pattern[] = "/tmp/tessera-crash-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const fs::path root = pattern;
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    const fs::path data = root / "Ombrel" / "data";

    std::mt19937 random(options.seed);
    // In microseconds: 60 ms gives delays from 0 to 60000.
    std::uniform_int_distribution<long> delay(0, options.max_delay_ms * 1000);
    // Carries over from one kill to the next, because a writer killed before its first save leaves
    // the document of an earlier round.
    std::optional<std::uint64_t> last_completed;
    Figures figures;
    std::string broken;
    const auto started = std::chrono::steady_clock::now();

    // The counter hides the function of the same name, so the call below needs ::kill.
    for (long kill = 0; kill < options.kills && broken.empty(); ++kill) {
        // Each round starts its own range, such as 2000000 for the third, so a version number also
        // tells which round wrote it.
        const std::uint64_t first = static_cast<std::uint64_t>(kill) * 1000000;
        int announcements = -1;
        const pid_t pid = start_writer(options, first, announcements);
        if (pid < 0) {
            broken = "cannot start " + options.writer;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto completed = read_announcements(announcements);
        ++figures.kills;
        figures.completed_writes += static_cast<long>(completed.size());
        // SIGKILL shows up as a signal, not an exit, so a normal exit means the writer gave up on
        // its own, for example after a failed write.
        if (WIFEXITED(status)) {
            broken = "the writer stopped by itself (status " + std::to_string(WEXITSTATUS(status)) + ")";
            break;
        }

        // Either the last save that finished, or the one under way when the kill came.
        const std::uint64_t under_way = completed.empty() ? first : completed.back() + 1;
        if (!completed.empty()) last_completed = completed.back();
        auto document = read_whole(data / "app.json");
        if (!document) {
            // No document is fine only until some save has completed in this or an earlier round.
            if (last_completed) broken = "app.json is gone";
            ++figures.no_document_yet;
        } else if (is_version(*document, under_way)) {
            // Counts as completed from here on: if the next writer dies before its first save,
            // this version must still be there.
            last_completed = under_way;
            ++figures.in_progress_found;
        } else if (!last_completed || !is_version(*document, *last_completed)) {
            auto claimed = claimed_version(*document);
            broken = "app.json (" + std::to_string(document->size()) + " bytes, claims version " +
                     (claimed ? std::to_string(*claimed) : "none") + ") is not the last version written";
        }
        if (broken.empty()) {
            if (auto problem = check_folder(data, figures)) broken = *problem;
        }
        if (!broken.empty()) broken = "after kill " + std::to_string(kill + 1) + ": " + broken;
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("seed %u, kills at random moments within %ld ms of start\n", options.seed, options.max_delay_ms);
    std::printf("kills                         %8ld\n", figures.kills);
    std::printf("completed writes              %8ld\n", figures.completed_writes);
    std::printf("found the write under way     %8ld\n", figures.in_progress_found);
    std::printf("left a temporary file         %8ld\n", figures.temp_left);
    std::printf("broken documents              %8d\n", broken.empty() ? 0 : 1);
    std::printf("time                          %8.1f s\n", seconds);
    std::error_code ignored;
    // The folder goes even after a failure, so the message is all that remains of a broken
    // document.
    fs::remove_all(root, ignored);
    if (!broken.empty()) {
        std::fprintf(stderr, "FAILED %s\n", broken.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WRITER [--kills N] [--max-delay-ms M] [--seed S]\n", argv[0]);
        return 2;
    }
    options.writer = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--kills") options.kills = value;
        else if (name == "--max-delay-ms") options.max_delay_ms = value;
        else if (name == "--seed") options.seed = static_cast<unsigned>(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    return run(options);
}
