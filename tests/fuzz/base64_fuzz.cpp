// The strict decoder: whatever it accepts is canonical, so encoding gives the text back.
#include <string_view>

#include "core/base64.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = tessera::base64::decode(text);
    if (decoded) {
        FUZZ_CHECK(tessera::base64::encode(decoded.value()) == text);
    } else {
        FUZZ_CHECK(decoded.error().size() < kLongestFailureText);
        // Any bytes encode to text the decoder takes back.
        auto again = tessera::base64::decode(tessera::base64::encode(text));
        FUZZ_CHECK(again && again.value() == text);
    }
    return 0;
}
