/*
 * Races the file commands against a second thread that keeps exchanging a real folder with a link
 * to an outside one. The main thread saves, reads, probes and deletes through fixed paths while
 * the folder behind them changes, so single answers are mostly ignored. The verdict comes from
 * what reads return and from the outside folder's final state.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <thread>

#include "core/base64.hpp"
#include "storage/file_commands.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// A folder the commands work in is swapped, over and over, with a link to a folder outside,
// between (and during) the commands' own steps. Whatever they answer, the outside folder must
// never be written, read or emptied.
TEST_F(StorageTest, FileCommandsNeverReachOutsideWhileAFolderIsSwappedForALink) {
    const fs::path outside = root() / "outside";
    write_file(outside / "a.png", "outside a");
    write_file(outside / "b.png", "outside b");
    const fs::path images = data_folder() / "images";
    write_file(images / "links" / "a.png", "inside");
    fs::create_directory_symlink(outside, images / "swap");

    std::atomic<bool> stop = false;
    std::atomic<long> swaps = 0;
    std::thread swapper([&] {
        while (!stop) {
            // RENAME_EXCHANGE swaps both names in one step without following the link, so "links"
            // exists at every moment, as the folder or as the link.
            if (::renameat2(AT_FDCWD, (images / "links").c_str(), AT_FDCWD, (images / "swap").c_str(), RENAME_EXCHANGE) == 0) ++swaps;
        }
    });

    const std::string a = (images / "links" / "a.png").string();
    const std::string b = (images / "links" / "b.png").string();
    // Saving this has to create "new" first, so an escape would show up as an extra name outside.
    const std::string nested = (images / "links" / "new" / "c.png").string();
    int reads = 0;
    for (int round = 0; round < 500; ++round) {
        (void)storage::save_file_bytes(a, base64::encode("inside " + std::to_string(round)));
        (void)storage::save_file_bytes(nested, "AAAA");
        if (auto read = storage::read_file_base64(a); read && read.value()) {
            ++reads;
            ASSERT_NE(base64::decode(*read.value()).value(), "outside a") << "read outside in round " << round;
        }
        (void)storage::file_exists(b);
        (void)storage::delete_file(b);
        (void)storage::delete_file(nested);
    }
    stop = true;
    swapper.join();

    // Without at least one swap and one successful read the checks below would prove nothing.
    EXPECT_GT(swaps.load(), 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(read_file(outside / "a.png"), "outside a");
    EXPECT_EQ(read_file(outside / "b.png"), "outside b");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(outside)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.png"}));
}

}  // namespace
}  // namespace tessera::testing
