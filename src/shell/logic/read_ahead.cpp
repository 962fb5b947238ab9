#include "shell/logic/read_ahead.hpp"

#include <utility>

namespace tessera::shell {

ReadAhead::~ReadAhead() {
    if (thread_.joinable()) thread_.join();
}

void ReadAhead::start(ReadAsk ask, Read read) {
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        cmd_ = ask.cmd;
    }
    try {
        thread_ = std::thread([this, ask = std::move(ask), read = std::move(read)] { run(ask, read); });
    } catch (...) {
        // Without its thread there is nothing to wait for: the page's read does the work.
        std::lock_guard lock(mutex_);
        answered_ = ended_ = true;
    }
}

void ReadAhead::run(const ReadAsk& ask, const Read& read) {
    if (const auto before = stamp_now_()) {
        try {
            read([this, &ask, &before](std::optional<SchemeResponse> answer) { give(ask, *before, std::move(answer)); });
        } catch (...) {
            // Only a head start: the page's own read does the work again and answers any failure.
        }
    }
    std::lock_guard lock(mutex_);
    answered_ = ended_ = true;
    changed_.notify_all();
}

void ReadAhead::give(const ReadAsk& ask, const FileStamp& before, std::optional<SchemeResponse> answer) {
    std::lock_guard lock(mutex_);
    if (answered_) return;
    answered_ = true;
    // Only a document's text is worth keeping, and only if the file did not change meanwhile;
    // a failure is answered afresh when asked.
    if (answer && answer->status == 200 && stamp_now_() == before) kept_.emplace(Kept{ask, before, std::move(*answer)});
    changed_.notify_all();
}

std::optional<SchemeResponse> ReadAhead::take(const ReadAsk& ask) {
    std::unique_lock lock(mutex_);
    // Another command (the other document's read, which the page sends first) neither waits
    // nor takes: whatever changes the file changes its stamp.
    if (!started_ || ask.cmd != cmd_) return std::nullopt;
    changed_.wait(lock, [this] { return answered_; });
    auto kept = std::exchange(kept_, std::nullopt);
    if (!kept || kept->ask != ask || stamp_now_() != kept->stamp) return std::nullopt;
    return std::move(kept->answer);
}

void ReadAhead::settle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !started_ || ended_; });
}

}  // namespace tessera::shell
