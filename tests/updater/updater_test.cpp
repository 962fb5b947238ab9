/*
 * Runs the whole updater against a release folder on disk, from the check through download,
 * verification and installation. Each test publishes a manifest, builds an updater and calls check
 * and then install, while a small task loop on the test thread runs what the updater posts and the
 * fixture records the events it sends. Waiting for the result of the check before installing
 * matters, because install works on the release that the check found. The tests then compare the
 * events, the error text and the contents of the program file.
 */
#include "updater/updater.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/base64.hpp"
#include "test_support.hpp"

namespace tessera::updater {
namespace {

using namespace test;
using namespace std::chrono_literals;

// Stands in for the window's main loop: workers post tasks, the test thread runs them.
class OwnerLoop {
public:
    // The returned function holds a pointer to this loop, so the loop must outlive whatever posts
    // through it. It may be called from several threads, as the queue is changed under the lock.
    PostTask poster() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            ready_.notify_one();
        };
    }

    // Runs tasks on the calling thread until done() holds and returns false if none arrives in
    // time. The condition is tested before each task, so nothing more runs once it is met. The 30
    // seconds count for the whole call and do not restart with each task.
    bool run_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            std::unique_lock lock(mutex_);
            if (!ready_.wait_until(lock, deadline, [this] { return !tasks_.empty(); })) return false;
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            // The lock must be released before the task runs: a task that posts another one would
            // otherwise wait for the mutex its own thread holds.
            lock.unlock();
            task();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
};

// A copy of one event, kept so that tests can look at it after the callback has returned.
struct Event {
    std::string name;
    EventPayload payload;
};

// A release folder served through file:// addresses: the manifest, the package and its signature.
class UpdaterRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        signer_ = KeyPair::generate(dir_.path(), "signer");
        program_ = dir_ / "tessera";
        // This text only marks the old program, so a test can tell from the contents whether the
        // file was replaced.
        write_file(program_, "running program 1.4.2");
        ::chmod(program_.c_str(), 0755);
        package_ = dir_ / "tessera-1.5.0";
        // The added text leaves the ELF header as it was, so the package still passes as a
        // program.
        write_file(package_, read_file("/bin/true") + "1.5.0");  // a program for this machine
    }

    // Signs the package as it is on disk at this moment, so a test that changes the package must
    // do so before calling this. The platform is the key of the single manifest entry; another
    // value gives a manifest without an entry for this machine.
    void publish(const std::string& version, const KeyPair& signer, const char* platform = "linux-x86_64") {
        const auto signature = base64::encode(signer.sign(package_));
        const auto manifest = R"({"version":")" + version + R"(","notes":"Faster search","pub_date":"2026-12-01T10:00:00Z",)" +
                              R"("platforms":{")" + platform + R"(":{"url":"file://)" + package_.string() +
                              R"(","signature":")" + signature + R"("}}})";
        write_file(dir_ / "latest.json", manifest);
    }

    // The updater keeps callbacks into this fixture. Tests hold it in a local variable, so it is
    // destroyed before the loop and the event list.
    Updater make_updater(std::string public_key) {
        UpdaterSettings settings;
        settings.endpoint = "file://" + (dir_ / "latest.json").string();
        settings.public_key = std::move(public_key);
        settings.running_version = "1.4.2";
        settings.executable = program_;
        settings.protocols = "file";
        return Updater(settings, loop_.poster(), [this](const std::string& name, const EventPayload& payload) {
            events_.push_back({name, payload});
        });
    }

    // Runs the loop until an event with this status (or name) arrives.
    const Event& await(const std::string& status_or_name) {
        // The default "" covers a status event without that field.
        auto matches = [&](const Event& e) {
            return e.name == status_or_name || (e.name == kStatusEvent && e.payload.value("status", "") == status_or_name);
        };
        // Starts at the first recorded event, so one that came before the call counts too, and the
        // earliest match is returned. The index lives outside the condition so that repeated calls
        // do not look at an event twice.
        std::size_t seen = 0;
        // Points into the event vector, which may move its elements when it grows. The returned
        // reference is therefore good only until the next event is recorded, and tests read it
        // before they trigger more work.
        const Event* found = nullptr;
        const bool arrived = loop_.run_until([&] {
            for (; seen < events_.size() && !found; ++seen)
                if (matches(events_[seen])) found = &events_[seen];
            return found != nullptr;
        });
        // A function that returns a reference cannot use ASSERT; GoogleTest reports the exception
        // as a failure of the test.
        if (!arrived) throw std::runtime_error("no event " + status_or_name);
        return *found;
    }

    std::vector<std::string> statuses() const {
        std::vector<std::string> out;
        for (const auto& e : events_)
            if (e.name == kStatusEvent) out.push_back(e.payload.value("status", ""));
        return out;
    }

    TempDir dir_;
    KeyPair signer_;
    fs::path program_;
    fs::path package_;
    OwnerLoop loop_;
    std::vector<Event> events_;
};

TEST_F(UpdaterRoundTrip, OffersANewerReleaseAndInstallsIt) {
    publish("1.5.0", signer_);
    auto updater = make_updater(signer_.configured());

    updater.check();
    const auto& offer = await(kUpdateAvailableEvent);
    // Compares the serialised text, so the names and the order of the fields are checked as well.
    EXPECT_EQ(offer.payload.dump(), R"({"version":"1.5.0","date":"2026-12-01T10:00:00Z","body":"Faster search"})");

    updater.install();
    const auto& done = await("DONE");
    (void)done;
    // The list covers the check too, which shows that finding a newer release sends no status of
    // its own.
    EXPECT_EQ(statuses(), (std::vector<std::string>{"PENDING", "DOWNLOADED", "DONE"}));
    EXPECT_EQ(read_file(program_), read_file(package_));
    struct stat info {};
    ::stat(program_.c_str(), &info);
    // The mask removes the file type and keeps the permission bits. The package itself was never
    // made executable, so 0755 must come from the replaced program.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    // One event with a positive size is enough, since the number and size of the pieces depend on
    // the transfer.
    bool progress = false;
    for (const auto& e : events_)
        if (e.name == kDownloadProgressEvent) progress = progress || e.payload["chunkLength"].get<int>() > 0;
    EXPECT_TRUE(progress);
}

TEST_F(UpdaterRoundTrip, TheRunningVersionIsUpToDate) {
    publish("1.4.2", signer_);
    auto updater = make_updater(signer_.configured());
    updater.check();
    await("UPTODATE");
    // The check has finished without an offer, so install must report an error and leave the
    // program alone.
    updater.install();  // nothing pending
    const auto& error = await("ERROR");
    EXPECT_EQ(error.payload["error"], "There is no update to install.");
    EXPECT_EQ(read_file(program_), "running program 1.4.2");
}

// The version is newer and the signature good, so the missing entry is the sole reason for the
// error.
TEST_F(UpdaterRoundTrip, AManifestWithoutThisPlatformFailsTheCheck) {
    publish("1.5.0", signer_, "windows-x86_64");
    auto updater = make_updater(signer_.configured());
    updater.check();
    const auto& error = await("ERROR");
    EXPECT_EQ(error.payload["error"], "Failed to read the release manifest: the release manifest has no entry for linux-x86_64");
}

TEST_F(UpdaterRoundTrip, AnUnreachableEndpointFailsTheCheck) {
    auto updater = make_updater(signer_.configured());  // nothing published
    updater.check();
    const auto& error = await("ERROR");
    // A search that may only match at position 0 is a test for a prefix. The rest of the message
    // depends on the temporary path and the download error.
    EXPECT_EQ(error.payload["error"].get<std::string>().rfind("Failed to download file://", 0), 0u) << error.payload.dump();
}

TEST_F(UpdaterRoundTrip, ABadlySignedPackageIsNeverWritten) {
    // The second pair has its own name, so it does not overwrite the signer's files in the same
    // folder.
    publish("1.5.0", KeyPair::generate(dir_.path(), "stranger"));
    auto updater = make_updater(signer_.configured());
    updater.check();
    // The release is still offered, because the signature is checked only after the download; the
    // statuses below show DOWNLOADED before ERROR.
    await(kUpdateAvailableEvent);
    updater.install();
    const auto& error = await("ERROR");
    EXPECT_EQ(error.payload["error"], "Failed to verify the update package: the package was signed with a different key");
    EXPECT_EQ(statuses(), (std::vector<std::string>{"PENDING", "DOWNLOADED", "ERROR"}));
    EXPECT_EQ(read_file(program_), "running program 1.4.2");
}

TEST_F(UpdaterRoundTrip, ASignedPackageThatCannotRunHereIsNotInstalled) {
    // Replaced before publishing, so the signature fits the script and the refusal can come only
    // from the program check.
    write_file(package_, "#!/bin/sh\necho 1.5.0\n");
    publish("1.5.0", signer_);
    auto updater = make_updater(signer_.configured());
    updater.check();
    await(kUpdateAvailableEvent);
    updater.install();
    const auto& error = await("ERROR");
    EXPECT_EQ(error.payload["error"], "Failed to install the update: the package is not a program (no ELF header)");
    EXPECT_EQ(read_file(program_), "running program 1.4.2");
    std::vector<std::string> names;
    // The new program's temporary file would lie beside the old one, so that folder is searched
    // for leftovers by the beginning of the name.
    for (const auto& entry : fs::directory_iterator(program_.parent_path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const auto& n) { return n.starts_with(".tessera-update"); }), 0);
}

TEST_F(UpdaterRoundTrip, WithoutAConfiguredKeyNothingIsInstalled) {
    publish("1.5.0", signer_);
    // A check works without a key, and the empty setting stops the update only at verification.
    auto updater = make_updater("");
    updater.check();
    await(kUpdateAvailableEvent);
    updater.install();
    const auto& error = await("ERROR");
    EXPECT_EQ(error.payload["error"], "Failed to verify the update package: no update public key is configured");
    EXPECT_EQ(read_file(program_), "running program 1.4.2");
}

}  // namespace
}  // namespace tessera::updater
