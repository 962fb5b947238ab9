// RFC 3339 dates: a refusal is short, and what is accepted has the shape the grammar requires.
#include <string_view>

#include "fuzz_check.hpp"
#include "updater/rfc3339.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto checked = tessera::updater::check_rfc3339(text);
    if (!checked) {
        FUZZ_CHECK(checked.error().size() < kLongestFailureText);
        return 0;
    }
    FUZZ_CHECK(text.size() >= 20 && text[4] == '-' && text[7] == '-' && text[13] == ':' && text[16] == ':');
    return 0;
}
