/*
 * Finds the folder the web process loads its bridge from by testing two fixed places, the
 * installed layout before the build layout, and taking the first that holds the module as a
 * regular file.
 */
#include "shell/logic/page_bridge_folder.hpp"

#include <system_error>

namespace tessera::shell {

std::optional<std::filesystem::path> page_bridge_folder(const std::filesystem::path& program) {
    if (program.empty()) return std::nullopt;
    const auto beside = program.parent_path();
    for (const auto& folder : {beside / ".." / "lib" / "tessera" / "web-process", beside / "web-process"}) {
        std::error_code error;
        // With an error code, a missing or unreadable folder counts as a no instead of throwing.
        if (std::filesystem::is_regular_file(folder / page_bridge_module, error))
            return std::filesystem::weakly_canonical(folder, error);
    }
    return std::nullopt;
}

}  // namespace tessera::shell
