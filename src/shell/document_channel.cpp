#include "shell/document_channel.hpp"

#include <libsoup/soup.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/huge_pages.hpp"
#include "shell/host_requests.hpp"
#include "shell/logic/document_route.hpp"
#include "shell/schemes.hpp"
#include "storage/documents.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
// WebKit's objects are released on the main thread even when the worker lets go of them.
void unref_on_main_loop(gpointer object) {
    if (!object) return;
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer object) -> gboolean {
            g_object_unref(object);
            return G_SOURCE_REMOVE;
        },
        object, nullptr);
}

const char* request_header(WebKitURISchemeRequest* request, const char* name) {
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    return headers ? soup_message_headers_get_one(headers, name) : nullptr;
}

// A fetch sends an Origin header with a POST; when present it must be our page's origin.
bool origin_header_is_ours(WebKitURISchemeRequest* request) {
    const char* origin = request_header(request, "Origin");
    return !origin || is_page_origin(origin, page_origin);
}

// The response to a command's result, built on the worker (compressing a large document there
// costs the window's thread nothing) and taken by the main thread once the reply arrives.
struct PreparedResponse {
    std::atomic<bool> taken{false};
    std::optional<SchemeResponse> response;
};

// Reads the whole request body onto the end of `text`; runs on the host worker, never on the
// window's thread. A small buffer read again and again stays in the cache, where reading straight
// into the text would first fill each new stretch of it with zeros.
Result<void> read_body_into(GInputStream* stream, std::string& text) {
    if (!stream) return {};
    std::vector<char> chunk(std::size_t{64} << 10);
    for (;;) {
        GError* error = nullptr;
        const gssize count = g_input_stream_read(stream, chunk.data(), chunk.size(), nullptr, &error);
        if (count < 0) {
            std::string reason = error ? error->message : "unknown error";
            g_clear_error(&error);
            return fail("request refused: its body could not be read: " + reason);
        }
        if (count == 0) return {};
        text.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

// How large the whole of a document written in pieces is likely to be: the one on disk.
std::size_t expected_document_size(const std::string& cmd) {
    if (cmd != "write_app_data") return 0;
    const auto stamp = storage::app_data_stamp();
    return stamp && stamp->size > 0 ? static_cast<std::size_t>(stamp->size) : 0;
}

// The workspace read as the page's carriage asks for it (ui/store/documentCarriage.ts).
const ReadAsk page_read_of_app_data{"read_app_data", AnswerForm::zstd, TextForm::ascii_json};

}  // namespace

void read_app_data_ahead(ShellContext& context) {
    auto& dispatcher = context.dispatcher;
    const ReadAsk& ask = page_read_of_app_data;
    context.read_ahead.start(ask, [&dispatcher, &ask](const ReadAhead::Answer& answer) {
        dispatcher.dispatch(ask.cmd, Json::object(), [&answer, &ask](Result<Json> result) {
            answer(document_response(std::move(result), ask.form, ask.text));
        });
    });
}

bool answer_document_request(WebKitURISchemeRequest* request, ShellContext& context) {
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    auto route = document_route(method ? method : "GET", path ? path : "");
    if (!route) return false;

    // Copies of the answer live only on the main thread. A refusal, or a failure the worker
    // sends on its own, has no prepared response and is answered here as plain text.
    auto prepared = std::make_shared<PreparedResponse>();
    MainReply answer = [request = std::shared_ptr<void>(g_object_ref(request), g_object_unref), prepared](Result<Json> result) {
        auto* scheme_request = static_cast<WebKitURISchemeRequest*>(request.get());
        if (prepared->response) return finish_scheme_request(scheme_request, std::move(*prepared->response));
        finish_scheme_request(scheme_request, document_response(std::move(result)));
    };
    if (!context.shows_our_page(webkit_uri_scheme_request_get_web_view(request)) || !origin_header_is_ours(request)) {
        answer(fail(refused_sender));
        return true;
    }
    if (!*route) {
        answer(fail(route->error()));
        return true;
    }

    DocumentRoute target = std::move(*route).value();
    std::optional<DocumentPiece> piece;
    if (const char* named = target.body_is_document ? request_header(request, document_piece_header) : nullptr) {
        auto parsed = parse_document_piece(named);
        if (!parsed) {
            answer(fail(parsed.error()));
            return true;
        }
        piece = std::move(parsed).value();
    }
    // The body is read on the worker too, so the request keeps its place in the queue.
    GInputStream* body = target.body_is_document ? webkit_uri_scheme_request_get_http_body(request) : nullptr;
    const char* accept = request_header(request, "Accept");
    const AnswerForm form = answer_form(accept ? accept : "");
    const char* text_asked = request_header(request, std::string(text_form_header).c_str());
    const TextForm text_wanted = text_form(text_asked ? text_asked : "");
    auto& dispatcher = context.dispatcher;
    auto& pieces = context.document_pieces;
    auto& read_ahead = context.read_ahead;
    run_on_host_worker(
        context,
        [&dispatcher, &pieces, &read_ahead, target = std::move(target), piece = std::move(piece),
         body = std::shared_ptr<void>(body, unref_on_main_loop), form, text_wanted, prepared](commands::Reply reply) {
            if (auto kept = read_ahead.take({target.cmd, form, text_wanted})) {
                prepared->response = std::move(kept);
                return reply(Json(nullptr));
            }
            // The other document's read need not wait for the file check of this one's.
            if (target.body_is_document || target.cmd == page_read_of_app_data.cmd) read_ahead.settle();
            Json args = Json::object();
            if (target.body_is_document) {
                auto* stream = static_cast<GInputStream*>(body.get());
                auto read = [stream](std::string& text) { return read_body_into(stream, text); };
                std::string text;
                if (piece) {
                    const std::size_t expected = piece->index == 0 ? expected_document_size(target.cmd) : 0;
                    auto whole = pieces.add(target.cmd, *piece, read, expected);
                    if (!whole) return reply(fail(whole.error()));
                    // A piece before the last is answered as a done write (204).
                    if (!whole.value()) return reply(Json(nullptr));
                    text = std::move(*whole.value());
                } else {
                    // Untouched room costs nothing; growing a megabyte at a time copied the text
                    // again at each step.
                    text = roomy_string(std::size_t{16} << 20);
                    if (auto done = read(text); !done) return reply(fail(done.error()));
                }
                args["jsonStr"] = std::move(text);
            }
            auto answered = [reply = std::move(reply), form, text_wanted, prepared](Result<Json> result) {
                // Only the first answer counts (as for the reply itself).
                if (prepared->taken.exchange(true)) return;
                prepared->response = document_response(std::move(result), form, text_wanted);
                reply(Json(nullptr));
            };
            dispatcher.dispatch(target.cmd, std::move(args), std::move(answered));
        },
        std::move(answer));
    return true;
}

}  // namespace tessera::shell
