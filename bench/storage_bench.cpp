// Document save and load against the floor of doing the same file work directly.
// Prints medians and ratios; asserts nothing. Runs in a temporary XDG_DATA_HOME.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/documents.hpp"

namespace {

constexpr int kRounds = 15;
// A lower bound: make_document stops at the first link that reaches it, then adds the closing
// brackets.
constexpr std::size_t kDocumentBytes = 5 * 1000 * 1000;

// A workspace-shaped document: two-space indented links until it reaches the size.
std::string make_document() {
    std::string text = "{\n  \"links\": [\n";
    // The size is tested before each link is added, so the loop counter ends as the number of
    // links and the last link is always whole.
    for (int i = 0; text.size() < kDocumentBytes; ++i) {
        if (i > 0) text += ",\n";
        // Adding i to a twelve-digit base keeps the last group of the id at twelve digits, so
        // every id has the same length. The two escaped bytes are the UTF-8 degree sign, which
        // gives the UTF-8 check something beyond ASCII to read.
        text += "    {\n      \"id\": \"0b6f8c1e-4d2a-4c3b-9e7f-" + std::to_string(100000000000 + i) +
                "\",\n      \"name\": \"Link n\xC2\xB0" + std::to_string(i) +
                "\",\n      \"url\": \"https://example.com/some/longer/path?item=" + std::to_string(i) +
                "\",\n      \"categoryId\": \"work\",\n      \"visits\": " + std::to_string(i % 97) +
                ",\n      \"pinned\": false\n    }";
    }
    return text + "\n  ]\n}";
}

// Same scheme as a plain stopwatch loop: one untimed run, 15 timed ones, then the sorted sample at
// index 7.
double median_ms(const std::function<void()>& work) {
    work();  // warm-up: page cache, first allocation
    std::vector<double> samples;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The floor for saving: it overwrites one file in place and syncs it, with no check, temporary
// file or rename.
void write_and_sync_directly(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The order matters: the sync runs only once the single write has taken the whole document. A
    // short write counts as a failure here and is not continued.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
        std::perror("direct write");
        std::exit(1);
    }
    ::close(fd);
}

// The floor for loading: one read into a string already sized from the file, with no check of the
// text.
std::string read_directly(const std::filesystem::path& path) {
    std::string content(std::filesystem::file_size(path), '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
        std::perror("direct read");
        std::exit(1);
    }
    ::close(fd);
    return content;
}

void print_row(const char* what, double ms, double floor_ms) {
    std::printf("%-44s %9.2f ms   %5.2fx the floor (%.2f ms)\n", what, ms, ms / floor_ms, floor_ms);
}

}  // namespace

int main() {
    // A writable array, because mkdtemp replaces the X characters in place. The resulting folder
    // goes into XDG_DATA_HOME before the first storage call, and that order must stay.
    char pattern[] = "/tmp/tessera-storage-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path root = pattern;
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);

    const std::string document = make_document();
    const auto floor_path = root / "direct.json";
    std::printf("document: %zu bytes, median of %d rounds, folder %s\n", document.size(), kRounds, root.c_str());

    // Must run before the load is measured, since the load reads back the document saved here.
    const double save = median_ms([&] {
        if (!tessera::storage::write_app_data(document)) std::exit(1);
    });
    const double direct_write = median_ms([&] { write_and_sync_directly(floor_path, document); });
    print_row("write_app_data (check, temp, fsync, rename)", save, direct_write);

    // The host answers a read before it checks the JSON: the answer's time is what the page waits.
    std::vector<double> answered;
    const double load = median_ms([&] {
        // A second clock inside the closure: median_ms times the whole call including the later
        // check, while this one stops when the answer arrives.
        const auto start = std::chrono::steady_clock::now();
        tessera::storage::answer_app_data([&](auto text) {
            answered.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!text || !text.value() || text.value()->size() != document.size()) std::exit(1);
        });
    });
    // The warm-up run is recorded here too, so with one answer per call there are 16 values and
    // index 8 is the upper of the two middle ones.
    std::sort(answered.begin(), answered.end());
    // Reads the file that the direct write left behind, so it has to come after that measurement.
    const double direct_read = median_ms([&] {
        if (read_directly(floor_path).size() != document.size()) std::exit(1);
    });
    print_row("read_app_data answered (read, UTF-8 check)", answered[answered.size() / 2], direct_read);
    print_row("read_app_data with the JSON check after", load, direct_read);

    std::filesystem::remove_all(root);
    return 0;
}
