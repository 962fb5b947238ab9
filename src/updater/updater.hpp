#pragma once
// The updater: answers the page's check and install requests with host events. Network and
// file work runs on worker threads; every result, and all of the updater's own state, is
// handled on the owner thread through `PostTask`, so nothing here needs a lock.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "updater/release_manifest.hpp"

namespace tessera::updater {

inline constexpr const char* kUpdateAvailableEvent = "tessera://update-available";
inline constexpr const char* kStatusEvent = "tessera://update-status";
inline constexpr const char* kDownloadProgressEvent = "tessera://update-download-progress";

struct UpdaterSettings {
    std::string endpoint;
    std::string public_key;  // as configured at build time (see minisign::parse_public_key)
    std::string running_version;
    std::filesystem::path executable;  // the program file an install replaces
    std::string platform_key = kPlatformKey;
    std::string protocols = "http,https";
    std::size_t max_manifest_bytes = 1 << 20;
    std::size_t max_package_bytes = std::size_t{512} << 20;
};

using EventPayload = nlohmann::ordered_json;
using EmitEvent = std::function<void(const std::string& event, const EventPayload& payload)>;
// Runs a task on the owner thread (the window's thread in the app), later.
using PostTask = std::function<void(std::function<void()>)>;

class Updater {
public:
    // Must be made on the owner thread before any request arrives.
    Updater(UpdaterSettings settings, PostTask post, EmitEvent emit);

    // Both are called on the owner thread and return at once; results arrive as events.
    void check();
    void install();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace tessera::updater
