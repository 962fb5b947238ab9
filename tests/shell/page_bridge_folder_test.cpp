#include "shell/logic/page_bridge_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessera::shell {
namespace {

namespace fs = std::filesystem;

// A program's folder tree in a fresh temporary folder, with the bridge at `module_folder`
// (relative to the root) when it is not empty.
fs::path tree_with(const fs::path& module_folder) {
    std::string name = (fs::temp_directory_path() / "bridge-XXXXXX").string();
    const fs::path root = ::mkdtemp(name.data());
    fs::create_directories(root / "bin");
    if (!module_folder.empty()) {
        fs::create_directories(root / module_folder);
        std::ofstream(root / module_folder / page_bridge_module) << "module";
    }
    return root;
}

TEST(PageBridgeFolder, FoundInstalledOrBesideTheProgramAndOnlyWhereTheModuleIs) {
    struct Case {
        const char* module_folder;
        const char* expected;  // relative to the root; empty: none
    };
    for (const Case& c : std::vector<Case>{
             {"lib/tessera/web-process", "lib/tessera/web-process"},
             {"bin/web-process", "bin/web-process"},
             {"", ""},
             // Another folder of that name without the module is not the bridge's.
             {"lib/tessera/other", ""},
         }) {
        const fs::path root = tree_with(c.module_folder);
        const auto found = page_bridge_folder(root / "bin" / "tessera");
        if (*c.expected) {
            ASSERT_TRUE(found) << c.module_folder;
            EXPECT_TRUE(fs::equivalent(*found, root / c.expected)) << *found;
        } else {
            EXPECT_FALSE(found) << c.module_folder;
        }
        fs::remove_all(root);
    }
    EXPECT_FALSE(page_bridge_folder({}));
}

}  // namespace
}  // namespace tessera::shell
