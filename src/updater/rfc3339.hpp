#pragma once
// Checks publication dates of releases ("2026-12-15T12:00:00Z", "2026-12-15T13:00:00.5+01:00").
#include <string_view>

#include "core/result.hpp"

namespace tessera::updater {

// Accepts an RFC 3339 date-time with a valid calendar date, time and offset.
Result<void> check_rfc3339(std::string_view text);

}  // namespace tessera::updater
