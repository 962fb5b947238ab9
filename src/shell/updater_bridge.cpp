/*
 * Connects two page commands to one updater object and sends its events to the page. The handlers
 * start the work and reply with null at once, so a reply means that the request was taken and says
 * nothing of its outcome. The updater is given post_to_main_loop as its way back to the GTK
 * thread, where host events are emitted.
 */
#include "shell/updater_bridge.hpp"

#include <functional>
#include <memory>

#include "core/build_settings.hpp"
#include "shell/host_events.hpp"
#include "shell/logic/running_program.hpp"
#include "updater/updater.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

// Runs a worker's task on the GTK main loop.
void post_to_main_loop(std::function<void()> task) {
    // May be called from any thread. The task is moved to the heap, runs once, and is deleted by
    // the destroy callback, even if the source is removed before it runs. Default priority keeps
    // it from waiting behind ordinary idle work.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace

void register_updater_capabilities(ShellContext& context) {
    updater::UpdaterSettings settings;
    settings.endpoint = build::update_endpoint;
    settings.public_key = build::update_public_key;
    settings.running_version = context.config.identity.version;
    settings.executable = running_program();
    // One updater for the life of the process: workers may still report after the window closes.
    auto* instance = new updater::Updater(settings, post_to_main_loop,
                                          [&context](const std::string& event, const updater::EventPayload& payload) {
                                              // The context is captured by reference in an object
                                              // that is not deleted here, so it must outlive the
                                              // updater's last event.
                                              emit_host_event(context, event, payload);
                                          });
    context.dispatcher.register_handler("shell.updater.check", [instance](const Json&, Reply reply) {
        instance->check();
        reply(Json(nullptr));
    });
    context.dispatcher.register_handler("shell.updater.install", [instance](const Json&, Reply reply) {
        instance->install();
        reply(Json(nullptr));
    });
}

}  // namespace tessera::shell
