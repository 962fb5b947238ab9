/*
 * Unpacks one embedded page file with a single brotli call into a buffer of its recorded size.
 */
#include "shell/logic/embedded_file.hpp"

#include <brotli/decode.h>

namespace tessera::shell {

Result<std::string> decompress(const EmbeddedFile& file) {
    std::string out(file.original_size, '\0');
    std::size_t decoded_size = out.size();
    auto status = BrotliDecoderDecompress(file.compressed_size, file.data, &decoded_size,
                                          reinterpret_cast<std::uint8_t*>(out.data()));
    // Data that decodes without error but comes out short is refused as well.
    if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != file.original_size)
        return fail("embedded file " + std::string(file.path) + " is damaged");
    return out;
}

}  // namespace tessera::shell
