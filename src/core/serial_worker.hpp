#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tessera {

// One background thread that runs posted jobs one at a time, in the order they were posted.
// Host requests go through one of these so the window's thread never waits on them while they
// still run in the order the page sent them (a save never overtakes an earlier save or a reset).
class SerialWorker {
public:
    using Job = std::function<void()>;

    SerialWorker();
    // Runs every job already posted (a queued save must still reach the disk), then stops.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Safe from any thread, including from inside a running job.
    void post(Job job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the queue above exists
};

}  // namespace tessera
