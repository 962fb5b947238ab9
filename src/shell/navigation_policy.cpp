/*
 * Answers WebKit's question before each navigation by comparing the target with the page's own
 * origin.
 */
#include "shell/navigation_policy.hpp"

#include "shell/shell_context.hpp"

namespace tessera::shell {

namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            WebKitNavigationAction* action =
                webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            // A missing address is refused like a foreign one; the null test also keeps it out of
            // the string_view parameter.
            if (uri && is_page_origin(uri, page_origin))
                webkit_policy_decision_use(decision);
            else
                webkit_policy_decision_ignore(decision);
            // TRUE tells WebKit that the decision has been made here.
            return TRUE;
        }
        // Refused whatever the address, even one of our own origin.
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            webkit_policy_decision_ignore(decision);
            return TRUE;
        // Other decisions, such as those on responses, are left to WebKit's default handling.
        default:
            return FALSE;
    }
}

}  // namespace

void confine_navigation(WebKitWebView* view) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
}

}  // namespace tessera::shell
