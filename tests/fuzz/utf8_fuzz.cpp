// The byte-wise UTF-8 checker agrees with simdjson's vectorised one, and replacing what is
// malformed always gives well-formed text.
#include <string_view>

#include <simdjson.h>

#include "core/utf8_text.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto invalid = tessera::first_invalid_utf8(text);
    FUZZ_CHECK(invalid.has_value() != simdjson::validate_utf8(text.data(), text.size()));
    if (invalid) {
        FUZZ_CHECK(*invalid < size);
        FUZZ_CHECK(!tessera::first_invalid_utf8(text.substr(0, *invalid)));
        FUZZ_CHECK(tessera::utf8_problem(text).has_value());
    }
    const std::string repaired = tessera::replace_invalid_utf8(text);
    FUZZ_CHECK(!tessera::first_invalid_utf8(repaired));
    if (!invalid) FUZZ_CHECK(repaired == text);
    return 0;
}
