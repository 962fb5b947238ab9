#pragma once
#include <filesystem>
#include <optional>

namespace tessera::shell {

// The page's bridge, a module WebKit loads into the web process (web_process/page_bridge.cpp).
inline constexpr const char* page_bridge_module = "libtessera-page-bridge.so";

// The folder holding the bridge for the program at `program`: under the library folder once
// installed (/usr/lib/tessera/web-process for /usr/bin/tessera), beside the program in a build.
// nullopt when neither has it: the page then reads its documents without the bridge.
std::optional<std::filesystem::path> page_bridge_folder(const std::filesystem::path& program);

}  // namespace tessera::shell
