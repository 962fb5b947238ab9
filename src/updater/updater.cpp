/*
 * Checks for a release and installs it, with the slow work on detached threads. check fetches and
 * parses the manifest on a worker, then posts a task that compares versions, stores a newer
 * release in `pending` and emits the outcome. install needs such a stored release; its worker
 * downloads, verifies and replaces the executable, and posts progress and the final status back.
 * Workers use their own copies of the settings and the release, and change State only inside
 * posted tasks.
 */
#include "updater/updater.hpp"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "updater/executable_replacement.hpp"
#include "updater/http_download.hpp"
#include "updater/minisign.hpp"
#include "updater/program_check.hpp"

namespace tessera::updater {

// Held by shared_ptr because workers and posted tasks keep a reference to it, so it outlives an
// Updater that is destroyed while they are under way.
struct Updater::State {
    UpdaterSettings settings;
    PostTask post;
    EmitEvent emit;
    std::optional<Release> pending;  // from the last successful check
    bool installing = false;
};

namespace {

EventPayload status(const char* value) { return EventPayload{{"status", value}}; }

EventPayload error_status(const std::string& text) { return EventPayload{{"status", "ERROR"}, {"error", text}}; }

// The page sees the manifest's `pub_date` as `date` and its `notes` as `body`; members that were
// not given are left out, not sent as null.
EventPayload update_available(const Release& release) {
    EventPayload payload{{"version", release.version}};
    if (release.pub_date) payload["date"] = *release.pub_date;
    if (release.notes) payload["body"] = *release.notes;
    return payload;
}

Result<Release> fetch_release(const UpdaterSettings& settings) {
    auto text = download(settings.endpoint, {settings.max_manifest_bytes, settings.protocols});
    if (!text) return fail(text.error());
    auto release = parse_release_manifest(text.value(), settings.platform_key);
    if (!release) return fail("Failed to read the release manifest: " + release.error());
    return release;
}

// Progress reaches the page at most every 100 ms (and with the last chunk), so a fast download
// does not flood the window's thread with events.
class ProgressReporter {
public:
    explicit ProgressReporter(std::function<void(EventPayload)> send) : send_(std::move(send)) {}

    void on_chunk(std::size_t length, std::uint64_t content_length) {
        unsent_ += length;
        received_ += length;
        const auto now = std::chrono::steady_clock::now();
        content_length_ = content_length;
        // A chunk that is held back stays counted in `unsent_`. If 1000-byte chunks arrive 40, 80
        // and 120 ms after a report, the third sends one event with a chunkLength of 3000, so the
        // page can add up the events to get the total.
        if (now - last_ < std::chrono::milliseconds(100) && received_ != content_length) return;
        last_ = now;
        flush();
    }

    // Reports what the last report left out (the server may not have said how much to expect).
    void flush() {
        if (unsent_ == 0) return;
        // A content length of 0 stands for an unknown size and is sent as null.
        send_(EventPayload{{"chunkLength", unsent_},
                           {"contentLength", content_length_ ? EventPayload(content_length_) : EventPayload(nullptr)}});
        unsent_ = 0;
    }

private:
    std::function<void(EventPayload)> send_;
    std::uint64_t unsent_ = 0;
    std::uint64_t received_ = 0;
    std::uint64_t content_length_ = 0;
    std::chrono::steady_clock::time_point last_{};
};

Result<void> download_verify_replace(const UpdaterSettings& settings, const Release& release,
                                     const std::function<void(const char*, EventPayload)>& send) {
    // The key is parsed before the download, so a malformed key fails without fetching the
    // package.
    auto key = minisign::parse_public_key(settings.public_key);
    if (!key) return fail("Failed to verify the update package: " + key.error());
    ProgressReporter progress([&](EventPayload payload) { send(kDownloadProgressEvent, std::move(payload)); });
    auto package = download(release.url, {settings.max_package_bytes, settings.protocols},
                            [&](std::size_t length, std::uint64_t total) { progress.on_chunk(length, total); });
    if (!package) return fail(package.error());
    // Comes before the DOWNLOADED status so that the last bytes are reported ahead of it.
    progress.flush();
    send(kStatusEvent, status("DOWNLOADED"));
    // Nothing is written anywhere before the signature has been checked.
    if (auto verified = minisign::verify_base64_signature(key.value(), release.signature, package.value()); !verified)
        return fail("Failed to verify the update package: " + verified.error());
    if (auto runnable = check_runs_here(package.value()); !runnable)
        return fail("Failed to install the update: " + runnable.error());
    return replace_executable(settings.executable, package.value());
}

}  // namespace

Updater::Updater(UpdaterSettings settings, PostTask post, EmitEvent emit)
    : state_(std::make_shared<State>(State{std::move(settings), std::move(post), std::move(emit), std::nullopt, false})) {
    init_http_downloads();
}

void Updater::check() {
    // The settings are copied here, on the calling thread, so the worker does not read them from
    // State.
    std::thread([state = state_, settings = state_->settings] {
        auto release = fetch_release(settings);
        // `mutable` lets the task move the release out of its capture into `pending`.
        state->post([state, release = std::move(release)]() mutable {
            if (!release) return state->emit(kStatusEvent, error_status(release.error()));
            auto newer = is_newer_than(release.value(), state->settings.running_version);
            if (!newer) return state->emit(kStatusEvent, error_status(newer.error()));
            if (!newer.value()) return state->emit(kStatusEvent, status("UPTODATE"));
            // Stored before the event goes out, so a handler that calls install at once finds it.
            // A check that fails or finds nothing newer leaves an earlier `pending` in place.
            state->pending = std::move(release).value();
            state->emit(kUpdateAvailableEvent, update_available(*state->pending));
        });
    }).detach();
}

void Updater::install() {
    auto& state = *state_;
    if (state.installing) return;  // the running install reports for both requests
    if (!state.pending) return state.emit(kStatusEvent, error_status("There is no update to install."));
    state.installing = true;
    state.emit(kStatusEvent, status("PENDING"));
    // The release is copied, so a check that replaces `pending` meanwhile does not change what
    // this install downloads.
    std::thread([state = state_, settings = state_->settings, release = *state_->pending] {
        auto send = [&state](const char* event, EventPayload payload) {
            // `event` is captured as a bare pointer and read later on the owner thread, so it must
            // point to text that lasts, such as the event name constants.
            state->post([state, event, payload = std::move(payload)] { state->emit(event, payload); });
        };
        auto installed = download_verify_replace(settings, release, send);
        state->post([state, installed = std::move(installed)] {
            // Cleared before the status is emitted, so a handler may call install again straight
            // away. `pending` is kept, which makes a retry after an error possible without a new
            // check.
            state->installing = false;
            state->emit(kStatusEvent, installed ? status("DONE") : error_status(installed.error()));
        });
    }).detach();
}

}  // namespace tessera::updater
