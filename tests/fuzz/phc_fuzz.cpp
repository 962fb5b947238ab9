// PHC strings and their verification. Only strings asking for a tiny Argon2 cost are verified,
// so each run stays fast; the limits themselves are covered by the unit tests.
#include <charconv>
#include <string>

#include "fuzz_check.hpp"
#include "security/password_hash.hpp"
#include "security/phc_string.hpp"

namespace {

bool cheap(const tessera::security::PhcString& phc) {
    for (const auto& [name, value] : phc.parameters) {
        unsigned long long number = 0;
        std::from_chars(value.data(), value.data() + value.size(), number);
        if ((name == "m" && number > 64) || (name == "t" && number > 2) || (name == "p" && number > 2)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto phc = tessera::security::parse_phc(text);
    if (!phc) {
        FUZZ_CHECK(phc.error().size() < kLongestFailureText);
        FUZZ_CHECK(!tessera::security::verify_password("pw", text));
        return 0;
    }
    if (phc.value().salt) {
        auto salt = tessera::security::phc_base64_decode(*phc.value().salt);
        if (salt) FUZZ_CHECK(tessera::security::phc_base64_encode(salt.value()) == *phc.value().salt);
    }
    if (cheap(phc.value())) {
        auto verdict = tessera::security::verify_password("pw", text);
        if (!verdict) FUZZ_CHECK(verdict.error().size() < kLongestFailureText);
    }
    return 0;
}
