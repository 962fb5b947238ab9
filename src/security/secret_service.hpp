#pragma once
// Entries of the desktop's Secret Service (through libsecret), addressed by the pair
// (service "quillnest", account). Every call gives up after a deadline: a daemon that hangs
// would otherwise freeze the window for the D-Bus timeout.
#include <chrono>
#include <optional>
#include <string>

#include "core/result.hpp"

namespace tessera::security::secret_service {

inline constexpr std::chrono::milliseconds kDeadline{5000};

// The stored text; nullopt when the service has no such entry; otherwise the service's own
// description of what went wrong.
Result<std::optional<std::string>> lookup(const std::string& account);
Result<void> store(const std::string& account, const std::string& secret);
// True when an entry was removed, false when there was none.
Result<bool> remove(const std::string& account);

// Whether the collection that new entries go to is locked. A lookup there finds nothing
// without saying why, so "no such entry" is only true when this is false.
Result<bool> default_collection_locked();

}  // namespace tessera::security::secret_service
