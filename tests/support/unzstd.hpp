#pragma once
// libzstd's streaming decoder, which takes nothing from the frame's stated size on trust: what a
// Zstandard answer holds.
#include <zstd.h>

#include <memory>
#include <string>

namespace tessera::testing {

// The content of exactly one whole frame, or a "<…>" note saying why it is not one.
inline std::string unzstd(const std::string& packed) {
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    std::string text;
    char piece[1 << 16];
    size_t left = 1;
    while (left != 0) {
        ZSTD_outBuffer out{piece, sizeof piece, 0};
        left = ZSTD_decompressStream(context.get(), &out, &in);
        if (ZSTD_isError(left)) return std::string("<not a zstd frame: ") + ZSTD_getErrorName(left) + ">";
        text.append(piece, out.pos);
        if (left != 0 && in.pos == in.size && out.pos < out.size) return "<a truncated zstd frame>";
    }
    return in.pos == in.size ? text : "<more than one whole zstd frame>";
}

}  // namespace tessera::testing
