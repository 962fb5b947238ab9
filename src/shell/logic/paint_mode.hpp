#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tessera::shell {

// What decides how WebKit paints: its own CPU-painting switch, Mesa's software switch, and
// whether the machine has a GPU render node at all.
struct PaintEnvironment {
    std::optional<std::string> webkit_cpu_rendering;  // WEBKIT_SKIA_ENABLE_CPU_RENDERING
    std::optional<std::string> libgl_always_software;  // LIBGL_ALWAYS_SOFTWARE
    bool has_render_node = true;
};

// The variable that asks WebKit to paint with Skia on the CPU.
inline constexpr const char* webkit_cpu_rendering_variable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

// Without a GPU, WebKit's GPU painting runs on Mesa's software rasteriser, which redraws
// blurred shadows and layers several times slower than Skia's CPU painter. So Tessera asks
// for CPU painting there, unless the user already chose either way.
bool should_paint_on_cpu(const PaintEnvironment& environment);

// Whether `dri` (normally /dev/dri) holds a render node this user may open.
bool has_gpu_render_node(const std::filesystem::path& dri);

}  // namespace tessera::shell
