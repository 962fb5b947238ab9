#pragma once
// Whether an update package can run on this machine at all.
#include <string_view>

#include "core/result.hpp"

namespace tessera::updater {

// Accepts an ELF executable or position-independent executable with this machine's class,
// byte order and architecture; anything else (a script, another architecture's program, a
// library, an archive) fails with a short reason. A package that passes the signature check
// but fails here would leave a program that cannot start.
Result<void> check_runs_here(std::string_view package);

}  // namespace tessera::updater
