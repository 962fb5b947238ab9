#include "shell/host_requests.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace tessera::shell {

namespace {

using commands::Json;

// The page's side of one request. Created, run and destroyed on the main thread only: it holds
// WebKit objects that must never be touched, or released, from the worker.
struct Delivery {
    MainReply on_main;
    std::optional<Result<Json>> result;
};

void deliver_on_main_loop(Delivery* delivery) {
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* delivery = static_cast<Delivery*>(data);
            delivery->on_main(std::move(*delivery->result));
            return G_SOURCE_REMOVE;
        },
        delivery, [](gpointer data) { delete static_cast<Delivery*>(data); });
}

// The worker's handle on a Delivery: sends the first answer back, ignores any later one, and
// sends a refusal if the work let go of it without answering.
class WorkerReply {
public:
    explicit WorkerReply(Delivery* delivery) : delivery_(delivery) {}
    WorkerReply(const WorkerReply&) = delete;
    WorkerReply& operator=(const WorkerReply&) = delete;
    ~WorkerReply() {
        if (delivery_) send(fail("the request was dropped without an answer"));
    }

    void send(Result<Json> result) {
        if (!delivery_) return;
        delivery_->result.emplace(std::move(result));
        deliver_on_main_loop(std::exchange(delivery_, nullptr));
    }

private:
    Delivery* delivery_;
};

}  // namespace

void run_on_host_worker(ShellContext& context, std::function<void(commands::Reply)> work, MainReply on_main) {
    auto* delivery = new Delivery{std::move(on_main), std::nullopt};
    context.host_worker.post([work = std::move(work), delivery] {
        auto handle = std::make_shared<WorkerReply>(delivery);
        commands::Reply reply = [handle](Result<Json> result) { handle->send(std::move(result)); };
        // Nothing the page sends may end the process: an exception becomes a refusal.
        try {
            work(reply);
        } catch (const std::exception& error) {
            reply(fail(std::string("internal error: ") + error.what()));
        }
    });
}

void answer_request(ShellContext& context, const std::string& name, Json args, MainReply on_main) {
    auto& dispatcher = context.dispatcher;
    if (dispatcher.is_host_command(name)) {
        auto& read_ahead = context.read_ahead;
        return run_on_host_worker(
            context,
            [&dispatcher, &read_ahead, name, args = std::move(args)](commands::Reply reply) mutable {
                // Nothing touches the documents before the workspace read ahead has ended, its
                // file check included; only the page's first request, which makes the folders,
                // goes ahead of it.
                if (name != "init_app_dirs") read_ahead.settle();
                dispatcher.dispatch(name, std::move(args), std::move(reply));
            },
            std::move(on_main));
    }
    // A copy stays here so a capability that throws still gets its one answer.
    try {
        dispatcher.dispatch(name, args, on_main);
    } catch (const std::exception& error) {
        on_main(fail(std::string("internal error: ") + error.what()));
    }
}

}  // namespace tessera::shell
