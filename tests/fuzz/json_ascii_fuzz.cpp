// A text made ASCII reads as the same JSON value as the text itself, or as no value both times;
// a text left alone is untouched.
#include <string>

#include <nlohmann/json.hpp>

#include "core/json_ascii.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string ascii = text;
    if (!tessera::make_json_text_ascii(ascii)) {
        FUZZ_CHECK(ascii == text);
        return 0;
    }
    for (unsigned char byte : ascii) FUZZ_CHECK(byte < 0x80);
    const auto original = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto escaped = nlohmann::json::parse(ascii, nullptr, /*allow_exceptions=*/false);
    FUZZ_CHECK(original.is_discarded() == escaped.is_discarded());
    if (!original.is_discarded()) FUZZ_CHECK(original == escaped);
    return 0;
}
