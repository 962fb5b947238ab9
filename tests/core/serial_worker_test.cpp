/*
 * Checks a worker that runs posted jobs on a thread of its own. Jobs write into a Log, which the
 * tests read once the worker's scope has closed, relying on the destructor to finish the queue.
 * The Log is declared outside that scope because it must outlive the jobs that refer to it; by
 * then it can be read without its lock.
 */
#include "core/serial_worker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessera {
namespace {

// Collects what the jobs did, from the worker's thread.
struct Log {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;

    void add(int value) {
        std::lock_guard lock(mutex);
        order.push_back(value);
        threads.push_back(std::this_thread::get_id());
    }
};

std::vector<int> up_to(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(i);
    return values;
}

TEST(SerialWorker, RunsJobsOneAtATimeInPostedOrderOffTheCallersThread) {
    Log log;
    {
        SerialWorker worker;
        // Hold the first job until everything is queued, so the rest really wait in the queue.
        std::promise<void> release;
        // A shared future can be copied, so the lambda holding it can be copied too; a plain
        // future would make the lambda move-only.
        auto released = release.get_future().share();
        worker.post([&log, released] {
            released.wait();
            log.add(0);
        });
        for (int i = 1; i < 200; ++i) worker.post([&log, i] { log.add(i); });
        release.set_value();
    }
    EXPECT_EQ(log.order, up_to(200));
    for (auto id : log.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        // One thread id for all the jobs shows that a single thread served the whole queue.
        EXPECT_EQ(id, log.threads.front());
    }
}

TEST(SerialWorker, ClosingFinishesEveryQueuedJobIncludingOnesPostedByJobs) {
    Log log;
    {
        SerialWorker worker;
        worker.post([&] {
            log.add(0);
            // This post can come after the destructor has begun, so closing must still accept and
            // run jobs that come from a running job.
            worker.post([&log] { log.add(2); });
        });
        worker.post([&log] { log.add(1); });
    }
    // Job 0 may post job 2 before this thread posts job 1: either order is right.
    std::sort(log.order.begin(), log.order.end());
    EXPECT_EQ(log.order, up_to(3));
}

TEST(SerialWorker, AJobThatThrowsDoesNotStopTheJobsAfterIt) {
    Log log;
    {
        SerialWorker worker;
        worker.post([] { throw std::runtime_error("boom"); });
        // An int is not a std::exception, so a handler for that type alone would let this one
        // escape and end the process.
        worker.post([] { throw 7; });
        worker.post([&log] { log.add(0); });
    }
    EXPECT_EQ(log.order, up_to(1));
}

TEST(SerialWorker, JobsPostedFromManyThreadsAllRunOnceAndKeepEachSendersOrder) {
    static constexpr int kSenders = 4;
    static constexpr int kEach = 250;
    Log log;
    {
        SerialWorker worker;
        std::vector<std::thread> senders;
        for (int s = 0; s < kSenders; ++s) {
            senders.emplace_back([&, s] {
                // The value carries its sender: sender 2 posts 500 to 749, and 503 / 250 gives 2
                // again.
                for (int i = 0; i < kEach; ++i) worker.post([&log, s, i] { log.add(s * kEach + i); });
            });
        }
        // Posting must be over before the worker closes, and destroying a thread that was not
        // joined would terminate the program.
        for (auto& sender : senders) sender.join();
    }
    ASSERT_EQ(log.order.size(), static_cast<size_t>(kSenders * kEach));
    // Starting at -1 lets sender 0's first value, 0, count as an increase.
    std::vector<int> last(kSenders, -1);
    for (int value : log.order) {
        int sender = value / kEach;
        // A strict increase rules out repeats, so together with the total of 1000 it shows that no
        // job was lost or run twice. Values of different senders may interleave freely.
        EXPECT_GT(value, last[sender]);
        last[sender] = value;
    }
}

}  // namespace
}  // namespace tessera
