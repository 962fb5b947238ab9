/*
 * Finds the data folder from the environment, with the user database as the last resort, and turns
 * paths into displayable text. data_dir fails when none of these sources gives a non-empty value;
 * it neither creates the folder nor checks that it exists.
 */
#include "storage/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "core/utf8_text.hpp"

namespace tessera::storage {

namespace {

std::optional<std::string> non_empty_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> home_from_passwd() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no limit, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry is reported as 0 with found left null, so both are tested. The
    // strings of the entry lie in buffer, which is why the folder is returned as a string of its
    // own.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
    if (found->pw_dir == nullptr || *found->pw_dir == '\0') return std::nullopt;
    return std::string(found->pw_dir);
}

// The XDG user data folder, as GLib's g_get_user_data_dir() finds it: $XDG_DATA_HOME when
// set and not empty, else the home folder's ".local/share" ($HOME first, then the user
// database).
std::optional<std::filesystem::path> user_data_dir() {
    if (auto xdg = non_empty_env("XDG_DATA_HOME")) return std::filesystem::path(*xdg);
    auto home = non_empty_env("HOME");
    if (!home) home = home_from_passwd();
    if (!home) return std::nullopt;
    return std::filesystem::path(*home) / ".local" / "share";
}

}  // namespace

Result<std::filesystem::path> data_dir() {
    auto base = user_data_dir();
    if (!base) return fail("Cannot determine app data directory");
    return *base / "Ombrel";
}

std::string path_text(const std::filesystem::path& path) { return replace_invalid_utf8(path.native()); }

}  // namespace tessera::storage
