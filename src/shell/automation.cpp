/*
 * In builds with TESSERA_TEST_HOOKS, lets an automation session drive the program's own view and
 * prints a line when a page load finishes; in other builds the same three functions do nothing, so
 * their callers need no conditionals.
 */
#include "shell/automation.hpp"

#include <cstdio>
#include <cstring>

namespace tessera::shell {

#if TESSERA_TEST_HOOKS

namespace {

bool has_argument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], wanted) == 0) return true;
    return false;
}

// Gives the session the existing view instead of a new one. The view is looked up when the session
// asks, because run_shell calls allow_automation before the view has been created.
WebKitWebView* hand_over_view(WebKitAutomationSession*, gpointer data) {
    return static_cast<ShellContext*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "tessera");
    webkit_application_info_set_version(info, 1, 4, 2);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), &context);
}

// The signal fires at several stages of a load; only the last one counts.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    std::printf("page ready\n");
    // Output to a pipe is block-buffered, so without the flush a waiting process would not see the
    // line in time.
    std::fflush(stdout);
}

}  // namespace

bool automation_requested(int argc, char** argv) { return has_argument(argc, argv, "--automation"); }

void allow_automation(WebKitWebContext* web_context, ShellContext& context) {
    webkit_web_context_set_automation_allowed(web_context, TRUE);
    g_signal_connect(web_context, "automation-started", G_CALLBACK(on_automation_started), &context);
}

void report_ready_if_asked(WebKitWebView* view, int argc, char** argv) {
    if (has_argument(argc, argv, "--report-ready"))
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

#else

bool automation_requested(int, char**) { return false; }
void allow_automation(WebKitWebContext*, ShellContext&) {}
void report_ready_if_asked(WebKitWebView*, int, char**) {}

#endif

}  // namespace tessera::shell
