// The stream check of a document that arrives in pieces: whatever it vouches for, however the
// text is cut (the first byte says where), the full check accepts.
#include <string_view>

#include "fuzz_check.hpp"
#include "storage/json_check.hpp"
#include "storage/json_stream_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = data[0] % (text.size() + 1);
    tessera::storage::JsonStreamCheck check;
    check.add(text.substr(0, cut));
    check.add(text.substr(cut));
    if (check.accepts()) FUZZ_CHECK(tessera::storage::check_json(text).ok());
    return 0;
}
