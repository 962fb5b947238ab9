#include "core/gzip.hpp"

#include <libdeflate.h>

#include <memory>

namespace tessera {

namespace {

struct CompressorRelease {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

}  // namespace

Result<std::string> gzip_fast(std::string_view bytes) {
    std::unique_ptr<libdeflate_compressor, CompressorRelease> compressor(libdeflate_alloc_compressor(1));
    if (!compressor) return fail("the answer could not be compressed: out of memory");
    // Written into uninitialised memory: zero-filling the bound (the input's size and more) cost
    // a fifth of the time at 86 MB, and only the compressed size is ever touched.
    const size_t bound = libdeflate_gzip_compress_bound(compressor.get(), bytes.size());
    auto packed = std::make_unique_for_overwrite<char[]>(bound);
    const size_t size = libdeflate_gzip_compress(compressor.get(), bytes.data(), bytes.size(), packed.get(), bound);
    // The bound is an upper limit for any input, so this only fails if libdeflate breaks it.
    if (size == 0) return fail("the answer could not be compressed");
    return std::string(packed.get(), size);
}

}  // namespace tessera
