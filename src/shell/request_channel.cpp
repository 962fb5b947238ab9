/*
 * Receives script messages from the page and sends back the dispatcher's results. on_message wraps
 * the reply handle in a PendingReply, checks the sender, parses the message and hands the command
 * on; the result comes back through a callback that shares the PendingReply. Refusals and parse
 * errors take the same route through reject, so the page sees them as a failed request.
 */
#include "shell/request_channel.hpp"

#include <memory>
#include <string>

#include "shell/host_requests.hpp"
#include "shell/logic/page_request.hpp"

namespace tessera::shell {

namespace {

using commands::Json;

// Holds the page's reply handle until the request is answered. Answering twice is ignored;
// a request dropped unanswered is rejected rather than left to resolve with null.
class PendingReply {
public:
    // Both objects get a reference of their own, since the answer may come after on_message has
    // returned.
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* js)
        : reply_(webkit_script_message_reply_ref(reply)), js_(JSC_CONTEXT(g_object_ref(js))) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() {
        if (!answered_) reject("the request was dropped without an answer");
        webkit_script_message_reply_unref(reply_);
        g_object_unref(js_);
    }

    void answer(const Result<Json>& result) {
        if (!result) return reject(result.error());
        if (answered_) return;
        answered_ = true;
        // Invalid UTF-8 is replaced. The strict default would throw here, with answered_ already
        // true, and the destructor would then no longer reject the request.
        std::string text = result.value().dump(-1, ' ', false, Json::error_handler_t::replace);
        JSCValue* value = jsc_value_new_from_json(js_, text.c_str());
        if (!value) value = jsc_value_new_null(js_);
        webkit_script_message_reply_return_value(reply_, value);
        g_object_unref(value);
    }

    void reject(const std::string& message) {
        if (answered_) return;
        answered_ = true;
        webkit_script_message_reply_return_error_message(reply_, message.c_str());
    }

private:
    WebKitScriptMessageReply* reply_;
    JSCContext* js_;
    bool answered_ = false;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
    // Checked before the message is read, so nothing from another sender reaches the parser.
    if (!context.shows_our_page(context.view)) {
        pending->reject(refused_sender);
        return TRUE;
    }

    char* text = jsc_value_to_json(message, 0);
    auto request = parse_page_request(text ? text : "");
    g_free(text);
    if (!request) {
        pending->reject(request.error());
        return TRUE;
    }
    // The callback shares ownership of the reply. If it is destroyed without being called, the
    // last reference goes and the destructor rejects the request.
    answer_request(context, request.value().cmd, std::move(request.value().args),
                   [pending](Result<Json> result) { pending->answer(result); });
    return TRUE;
}

}  // namespace

void attach_request_channel(WebKitUserContentManager* content_manager, ShellContext& context) {
    webkit_user_content_manager_register_script_message_handler_with_reply(content_manager, channel_name, nullptr);
    // The detail after "::" must equal channel_name, or the signal does not reach on_message.
    g_signal_connect(content_manager, "script-message-with-reply-received::tessera", G_CALLBACK(on_message), &context);
}

}  // namespace tessera::shell
