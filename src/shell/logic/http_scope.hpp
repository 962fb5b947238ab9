#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tessera::shell {

// Address patterns: "**" stands for any text, "*" for any text without "/"; everything else
// is literal and the whole address must match.
bool matches_address_pattern(std::string_view pattern, std::string_view address);

class HttpScope {
public:
    explicit HttpScope(std::vector<std::string> patterns) : patterns_(std::move(patterns)) {}
    bool allows(std::string_view address) const;

private:
    std::vector<std::string> patterns_;
};

}  // namespace tessera::shell
