#include "shell/logic/paint_mode.hpp"

#include <unistd.h>

#include <system_error>

namespace tessera::shell {

namespace {

// Mesa reads the variable as a boolean: unset, empty, "0" and "false" leave the GPU in use.
bool mesa_forces_software(const std::optional<std::string>& value) {
    return value && !value->empty() && *value != "0" && *value != "false";
}

}  // namespace

bool should_paint_on_cpu(const PaintEnvironment& environment) {
    if (environment.webkit_cpu_rendering) return false;
    return mesa_forces_software(environment.libgl_always_software) || !environment.has_render_node;
}

bool has_gpu_render_node(const std::filesystem::path& dri) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dri, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with("renderD") && ::access(entry->path().c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

}  // namespace tessera::shell
