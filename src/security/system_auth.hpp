/*
 * Checks a password by having sudo validate it, and whether sudo runs at all.
 */
#pragma once
#include <string>

#include "core/result.hpp"

namespace tessera::security {

Result<bool> verify_system_auth(const std::string& password);
bool check_system_auth_available();

}  // namespace tessera::security
