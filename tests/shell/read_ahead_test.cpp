/*
 * Checks a read that is started before anyone asks for it and whose answer is kept for one later
 * request. start() runs the read in the background, take() hands the answer over if the ask and
 * the file's stamp still match, and settle() waits until the background work has ended. The tests
 * use a Workspace, which owns a real file, so that changes to it can be placed before, during or
 * after the read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/logic/read_ahead.hpp"
#include "support/temp_dir.hpp"

namespace tessera::shell {
namespace {

using namespace std::chrono_literals;

// This is the ask that the tests start with. A request must agree with it in command, answer form
// and text form to receive the kept answer.
const ReadAsk page_read{"read_app_data", AnswerForm::zstd, TextForm::ascii_json};

SchemeResponse answer_with(int status, std::string body) {
    SchemeResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

// A document file and a read-ahead over its stamp, as the host keeps one for app.json.
struct Workspace {
    testing::TempDir dir;
    std::filesystem::path path = dir / "app.json";
    // The stamp function reads path through this, so path is declared first and outlives ahead,
    // and a Workspace must not be copied or moved.
    ReadAhead ahead{[this] { return file_stamp(path); }};

    // The file must exist before start(), because a read-ahead without a file never calls its
    // read.
    Workspace() { write("{\"links\": [1]}"); }
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
    // Written beside and renamed over it, as every save does: a new file, whatever its bytes.
    void replace(const std::string& text) const {
        std::ofstream(path.string() + ".tmp", std::ios::binary) << text;
        std::filesystem::rename(path.string() + ".tmp", path);
    }
    // Runs meanwhile inside the read, before the answer is given, so that a test can change the
    // file at that moment. It is captured by value because the read can still be running after
    // this function returns.
    void start(std::function<void()> meanwhile = {}) {
        ahead.start(page_read, [meanwhile](const ReadAhead::Answer& answer) {
            if (meanwhile) meanwhile();
            answer(answer_with(200, "packed"));
        });
    }
};

TEST(ReadAhead, AnswersTheSameReadOnceWhileTheFileIsAsItWas) {
    Workspace workspace;
    workspace.start();
    // There is no settle() before this, so take() itself has to wait for the answer of a read in
    // progress.
    auto kept = workspace.ahead.take(page_read);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->body, "packed");
    EXPECT_EQ(workspace.ahead.take(page_read), std::nullopt);
}

// The first request of the read's command takes the kept answer away, whatever it asks: a later
// read, even the same one, reads afresh. Other commands leave it to that request.
TEST(ReadAhead, GivesNothingToAnotherAskOrAfterAChange) {
    struct Case {
        const char* what;
        ReadAsk ask;
        std::function<void(const Workspace&)> change;
        bool read_gets_it_after;
    };
    // The last field tells whether a page_read made after the row's own ask still gets the answer.
    // The secrets read has another command and leaves it, giving true. The plain form has the same
    // command, so it uses the answer up without receiving it, giving false. A successful write
    // leaves the answer too, but the changed stamp makes it useless.
    const std::vector<Case> cases = {
        {"the secrets read", {"read_secrets_data", AnswerForm::zstd, TextForm::ascii_json}, {}, true},
        {"a write that failed", {"write_app_data", AnswerForm::plain, TextForm::as_is}, {}, true},
        {"a write", {"write_app_data", AnswerForm::plain, TextForm::as_is}, [](const auto& w) { w.replace("{}"); }, false},
        {"the plain form", {"read_app_data", AnswerForm::plain, TextForm::ascii_json}, {}, false},
        {"the text as it is", {"read_app_data", AnswerForm::zstd, TextForm::as_is}, {}, false},
        {"the file replaced with the same bytes", page_read, [](const auto& w) { w.replace("{\"links\": [1]}"); }, false},
        {"the file grown", page_read, [](const auto& w) { w.write("{\"links\": [1, 2]}"); }, false},
        {"the file removed", page_read, [](const auto& w) { std::filesystem::remove(w.path); }, false},
    };
    for (const auto& c : cases) {
        Workspace workspace;
        workspace.start();
        // Waits for the read to end, so that the change below surely comes after it and not during
        // it.
        workspace.ahead.settle();
        if (c.change) c.change(workspace);
        EXPECT_EQ(workspace.ahead.take(c.ask), std::nullopt) << c.what;
        EXPECT_EQ(workspace.ahead.take(page_read).has_value(), c.read_gets_it_after) << c.what;
        EXPECT_EQ(workspace.ahead.take(page_read), std::nullopt) << c.what;
    }
}

TEST(ReadAhead, KeepsNoAnswerThatMayNotBeTheFilesContent) {
    {
        Workspace changed_while_read;
        // The replacement happens while the read runs, so the stamp taken before the read no
        // longer fits the file and the answer is dropped.
        changed_while_read.start([&] { changed_while_read.replace("{\"links\": [1, 2]}"); });
        EXPECT_EQ(changed_while_read.ahead.take(page_read), std::nullopt);
    }
    // The read may give no answer, throw, give nothing, or answer with a status other than 200. In
    // each case take() must return empty rather than wait forever, and the exception must not
    // leave the background work.
    for (const auto& read : std::vector<ReadAhead::Read>{
             [](const ReadAhead::Answer&) {},
             [](const ReadAhead::Answer&) { throw std::runtime_error("no memory"); },
             [](const ReadAhead::Answer& answer) { answer(std::nullopt); },
             [](const ReadAhead::Answer& answer) { answer(answer_with(500, "Failed to read file")); },
             [](const ReadAhead::Answer& answer) { answer(answer_with(204, "")); },
         }) {
        Workspace workspace;
        workspace.ahead.start(page_read, read);
        EXPECT_EQ(workspace.ahead.take(page_read), std::nullopt);
    }
    Workspace none;
    std::filesystem::remove(none.path);
    bool read = false;
    none.ahead.start(page_read, [&read](const ReadAhead::Answer&) { read = true; });
    // Without this wait the flag could still be false merely because the read had not begun.
    none.ahead.settle();
    EXPECT_FALSE(read) << "no file, nothing to read ahead";
}

// The answer is taken as soon as it is given; settling waits for the work after it too.
TEST(ReadAhead, TheAnswerDoesNotWaitForTheWorkAfterItButSettlingDoes) {
    Workspace workspace;
    std::promise<void> check_may_end;
    std::promise<void> check_ended;
    workspace.ahead.start(page_read, [&](const ReadAhead::Answer& answer) {
        answer(answer_with(200, "packed"));
        // Holds the read open after its answer. The test releases it only after take() has
        // returned, so a take() that waited for the whole read would hang here.
        check_may_end.get_future().wait();
        check_ended.set_value();
    });
    auto ended = check_ended.get_future();
    auto kept = workspace.ahead.take(page_read);
    ASSERT_TRUE(kept);
    // settle() blocks until the read is released below, so it needs its own thread. The zero wait
    // only looks whether the read's last step was already done when settle() returned.
    auto settled_after_the_end = std::async(std::launch::async, [&] {
        workspace.ahead.settle();
        return ended.wait_for(0s) == std::future_status::ready;
    });
    check_may_end.set_value();
    EXPECT_TRUE(settled_after_the_end.get());
}

TEST(ReadAhead, NothingWaitsWhenNoReadWasStarted) {
    Workspace workspace;
    // Both calls must return at once here, since no background work exists that could ever wake
    // them.
    workspace.ahead.settle();
    EXPECT_EQ(workspace.ahead.take(page_read), std::nullopt);
}

}  // namespace
}  // namespace tessera::shell
