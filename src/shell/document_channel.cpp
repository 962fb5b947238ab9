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
            return fail(body_unreadable + reason);
        }
        if (count == 0) return {};
        text.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

// A piece's body, held for its upload.
Result<DocumentPieces::HeldBytes> held_body(GInputStream* stream) {
    std::string text;
    if (auto done = read_body_into(stream, text); !done) return fail(done.error());
    return DocumentPieces::HeldBytes::of(std::move(text));
}

constexpr const char* app_data_read = "read_app_data";

// On the host worker: the read ahead's answer when it is this request's (true). Otherwise
// whatever the read ahead may still do to the document settles first; the other document's
// read need not wait for the file check of this one's.
bool take_read_ahead(ReadAhead& read_ahead, const ReadAsk& ask, bool writes, PreparedResponse& prepared) {
    if (auto kept = read_ahead.take(ask)) {
        prepared.response = std::move(kept);
        return true;
    }
    if (writes || ask.cmd == app_data_read) read_ahead.settle();
    return false;
}

// The dispatcher's answer turned into the response asked for, on the worker; only the first
// answer counts (as for the reply itself).
commands::Reply prepare_answer(commands::Reply reply, ReadAsk ask, std::shared_ptr<PreparedResponse> prepared) {
    return [reply = std::move(reply), ask = std::move(ask), prepared = std::move(prepared)](Result<Json> result) {
        if (prepared->taken.exchange(true)) return;
        prepared->response = document_response(std::move(result), ask.form, ask.text);
        reply(Json(nullptr));
    };
}

// The answer on the main thread: the prepared response, or, for a refusal or a failure the
// worker sent on its own, that failure as plain text.
MainReply finish_with(std::shared_ptr<PreparedResponse> prepared, ResponseReply finish) {
    return [prepared = std::move(prepared), finish = std::move(finish)](Result<Json> result) {
        if (prepared->response) return finish(std::move(*prepared->response));
        finish(document_response(std::move(result)));
    };
}

// A piece of a document written in pieces, on the host worker: 204 while more are due, and for
// the last once the document is written.
Result<Json> write_piece(DocumentPieces& pieces, ReadAhead& read_ahead, const std::string& cmd, const DocumentPiece& piece,
                         const Result<DocumentPieces::HeldBytes>& read) {
    // Whatever the read ahead may still do to the document settles first.
    read_ahead.settle();
    auto written = pieces.add(cmd, piece, read);
    if (!written) return fail(written.error());
    return Json(nullptr);
}

}  // namespace

ReadAsk page_read_of_app_data(bool through_bridge) {
    // As the page asks for it: through its bridge (document_bridge.hpp), otherwise its fetch
    // (ui/store/documentCarriage.ts).
    return {app_data_read, through_bridge ? AnswerForm::memory_file : AnswerForm::zstd, TextForm::ascii_json};
}

void read_app_data_ahead(ShellContext& context, ReadAsk ask) {
    auto& dispatcher = context.dispatcher;
    context.read_ahead.start(ask, [&dispatcher, ask](const ReadAhead::Answer& answer) {
        if (ask.form == AnswerForm::memory_file) {
            return dispatcher.dispatch_document_read(ask.cmd, [&answer, &ask](const Result<std::optional<MemoryFileText>>& read) {
                answer(memory_file_response(read, ask.text));
            });
        }
        dispatcher.dispatch(ask.cmd, Json::object(), [&answer, &ask](Result<Json> result) {
            answer(document_response(std::move(result), ask.form, ask.text));
        });
    });
}

void answer_document_read(ShellContext& context, ReadAsk ask, ResponseReply on_main) {
    auto prepared = std::make_shared<PreparedResponse>();
    auto& dispatcher = context.dispatcher;
    auto& read_ahead = context.read_ahead;
    run_on_host_worker(
        context,
        [&dispatcher, &read_ahead, ask = std::move(ask), prepared](commands::Reply reply) {
            if (take_read_ahead(read_ahead, ask, false, *prepared)) return reply(Json(nullptr));
            if (ask.form == AnswerForm::memory_file) {
                return dispatcher.dispatch_document_read(ask.cmd, [&](const Result<std::optional<MemoryFileText>>& read) {
                    if (prepared->taken.exchange(true)) return;
                    prepared->response = memory_file_response(read, ask.text);
                    reply(Json(nullptr));
                });
            }
            dispatcher.dispatch(ask.cmd, Json::object(), prepare_answer(std::move(reply), ask, prepared));
        },
        finish_with(prepared, std::move(on_main)));
}

void answer_document_piece(ShellContext& context, std::string cmd, DocumentPiece piece, PieceRead read, ResponseReply on_main) {
    auto& pieces = context.document_pieces;
    auto& read_ahead = context.read_ahead;
    run_on_host_worker(
        context,
        [&pieces, &read_ahead, cmd = std::move(cmd), piece = std::move(piece), read = std::move(read)](commands::Reply reply) {
            reply(write_piece(pieces, read_ahead, cmd, piece, read()));
        },
        [on_main = std::move(on_main)](Result<Json> result) { on_main(document_response(std::move(result))); });
}

bool answer_document_request(WebKitURISchemeRequest* request, ShellContext& context) {
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    auto route = document_route(method ? method : "GET", path ? path : "");
    if (!route) return false;

    // Copies of the answer live only on the main thread. A refusal, or a failure the worker
    // sends on its own, has no prepared response and is answered here as plain text.
    auto prepared = std::make_shared<PreparedResponse>();
    MainReply answer = finish_with(prepared, [request = std::shared_ptr<void>(g_object_ref(request), g_object_unref)](SchemeResponse response) {
        finish_scheme_request(static_cast<WebKitURISchemeRequest*>(request.get()), std::move(response));
    });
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
            auto* stream = static_cast<GInputStream*>(body.get());
            if (piece) return reply(write_piece(pieces, read_ahead, target.cmd, *piece, held_body(stream)));
            if (take_read_ahead(read_ahead, {target.cmd, form, text_wanted}, target.body_is_document, *prepared))
                return reply(Json(nullptr));
            Json args = Json::object();
            if (target.body_is_document) {
                // Untouched room costs nothing; growing a megabyte at a time copied the text
                // again at each step.
                std::string text = roomy_string(std::size_t{16} << 20);
                if (auto done = read_body_into(stream, text); !done) return reply(fail(done.error()));
                args["jsonStr"] = std::move(text);
            }
            dispatcher.dispatch(target.cmd, std::move(args), prepare_answer(std::move(reply), {target.cmd, form, text_wanted}, prepared));
        },
        std::move(answer));
    return true;
}

}  // namespace tessera::shell
