#include "core/zstd.hpp"

#include <zstd.h>

#include <memory>

#include "core/huge_pages.hpp"

namespace tessera {

namespace {

struct ContextRelease {
    void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};

}  // namespace

Result<std::string> zstd_fast(std::string_view bytes) {
    std::unique_ptr<ZSTD_CCtx, ContextRelease> context(ZSTD_createCCtx());
    if (!context) return fail("the answer could not be compressed: out of memory");
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, 1);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_contentSizeFlag, 1);
    // Written into uninitialised memory: zero-filling the bound (the input's size and more) cost
    // a fifth of the time at 86 MB, and only the compressed size is ever touched.
    const size_t bound = ZSTD_compressBound(bytes.size());
    auto packed = std::make_unique_for_overwrite<char[]>(bound);
    ask_for_huge_pages(packed.get(), bound);
    const size_t size = ZSTD_compress2(context.get(), packed.get(), bound, bytes.data(), bytes.size());
    if (ZSTD_isError(size)) return fail(std::string("the answer could not be compressed: ") + ZSTD_getErrorName(size));
    std::string frame = roomy_string(size);
    frame.append(packed.get(), size);
    return frame;
}

}  // namespace tessera
