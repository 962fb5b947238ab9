#pragma once
#include <functional>
#include <string>

#include "commands/dispatcher.hpp"
#include "shell/shell_context.hpp"

namespace tessera::shell {

// Runs on the main thread, exactly once, with the request's answer.
using MainReply = std::function<void(Result<commands::Json>)>;

// Runs `work` on the host worker: it answers through the reply it gets (on the worker), and
// that answer comes back through the event loop to `on_main`. Work that drops its reply
// unanswered gets a refusal instead, so the page never waits for ever.
void run_on_host_worker(ShellContext& context, std::function<void(commands::Reply)> work, MainReply on_main);

// Answers one page request: the host commands (files, hashing, the keyring, system
// authentication) on the host worker, in the order they arrive; the shell's capabilities,
// which touch the window, on the main thread.
void answer_request(ShellContext& context, const std::string& name, commands::Json args, MainReply on_main);

}  // namespace tessera::shell
