#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/file_stamp.hpp"
#include "shell/logic/document_route.hpp"

namespace tessera::shell {

// A document read in the form a page's request asks for it.
struct ReadAsk {
    std::string cmd;
    AnswerForm form = AnswerForm::plain;
    TextForm text = TextForm::as_is;

    bool operator==(const ReadAsk&) const = default;
};

// The workspace read once, on a thread of its own, while the web process starts and the page
// loads: at 100 000 links reading and packing it took a quarter to three quarters of a second
// after the page asked. Its answer is kept for the first request of the same command only, and
// given to it only when it asks in the same form while the file's stamp is still the one it was
// read under. The read goes on after its answer (the file's check), so whatever else may touch
// the document settles it first.
class ReadAhead {
public:
    using StampNow = std::function<std::optional<FileStamp>()>;
    using Answer = std::function<void(std::optional<SchemeResponse>)>;
    // Reads the document and gives its answer to `answer`, once, before any work after it.
    using Read = std::function<void(const Answer& answer)>;

    explicit ReadAhead(StampNow stamp_now) : stamp_now_(std::move(stamp_now)) {}
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Starts the read; call it once, before anything asks.
    void start(ReadAsk ask, Read read);
    // For the read's own command: waits for its answer, which is this request's when it asks in
    // the same form and the file is still as it was; nothing stays kept after. Any other command
    // gets nothing at once.
    std::optional<SchemeResponse> take(const ReadAsk& ask);
    // Waits until the read has ended, the work after its answer included.
    void settle();

private:
    struct Kept {
        ReadAsk ask;
        FileStamp stamp;
        SchemeResponse answer;
    };
    void run(const ReadAsk& ask, const Read& read);
    void give(const ReadAsk& ask, const FileStamp& before, std::optional<SchemeResponse> answer);

    StampNow stamp_now_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    std::string cmd_;
    bool answered_ = false;
    bool ended_ = false;
    std::optional<Kept> kept_;
    std::thread thread_;
};

}  // namespace tessera::shell
