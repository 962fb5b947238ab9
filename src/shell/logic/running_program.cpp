/*
 * Finds the program's own file through the kernel's link to its image, with the text handling kept
 * apart from the reading of the link.
 */
#include "shell/logic/running_program.hpp"

#include <string_view>
#include <system_error>

namespace tessera::shell {

std::filesystem::path program_path_from_link(std::string link) {
    constexpr std::string_view deleted_mark = " (deleted)";
    // "/usr/bin/tessera (deleted)" loses its last 10 characters.
    if (link.ends_with(deleted_mark)) link.resize(link.size() - deleted_mark.size());
    return link;
}

std::filesystem::path running_program() {
    std::error_code error;
    const auto link = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program_path_from_link(link.string());
}

}  // namespace tessera::shell
