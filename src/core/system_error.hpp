#pragma once
#include <cerrno>
#include <string>
#include <system_error>

namespace tessera {

// The operating system's own description of an errno value ("No such file or directory").
inline std::string os_error_text(int error_number) { return std::generic_category().message(error_number); }
inline std::string last_os_error_text() { return os_error_text(errno); }

}  // namespace tessera
