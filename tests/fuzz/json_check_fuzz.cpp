// The document check: whatever it accepts, a strict parser reads whole (one value, nothing
// after it, no NUL); whatever it refuses, the strict parser refuses too; failure texts stay short.
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.hpp"
#include "storage/json_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto checked = tessera::storage::check_json(text);
    const bool strict = text.find('\0') == std::string_view::npos && nlohmann::json::accept(text);
    FUZZ_CHECK(checked.ok() == strict);
    FUZZ_CHECK(tessera::storage::is_json(text) == strict);
    if (!checked) FUZZ_CHECK(checked.error().size() < kLongestFailureText);
    return 0;
}
