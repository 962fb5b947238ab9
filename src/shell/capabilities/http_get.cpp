/*
 * Performs GET requests for the page and answers with the status, content type and base64 body.
 * The handler checks the arguments and the scope, then allocates a Download that travels as user
 * data through on_sent and on to the cycle of read_more and on_chunk. Every path through these
 * callbacks either starts the next asynchronous step or ends in finish, which replies and frees
 * the Download, so nothing may touch it after that.
 */
#include <libsoup/soup.h>

#include <string>

#include "core/base64.hpp"
#include "shell/capabilities/capabilities.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

constexpr gsize chunk_size = 64 * 1024;
// A double because it is compared with the JSON number before that is converted.
constexpr double largest_limit = 16.0 * 1024 * 1024;

// One GET in flight: soup runs it on the main loop without blocking it, reading the body in
// chunks so the size limit holds for what arrives, not only for what is announced.
struct Download {
    Reply reply;
    std::string url;
    // Largest body accepted, in bytes; a body of exactly this size still passes.
    gsize limit;
    SoupMessage* message = nullptr;
    GInputStream* stream = nullptr;
    std::string body;

    // The stream is still null when sending failed, hence the checks.
    ~Download() {
        if (stream) g_object_unref(stream);
        if (message) g_object_unref(message);
    }
};

SoupSession* session() {
    // Both timeouts are in seconds: 20 for a stalled socket operation, 30 before an unused
    // connection is closed. The session is created on first use and shared, so requests can reuse
    // its connections.
    static SoupSession* shared = soup_session_new_with_options("timeout", 20, "idle-timeout", 30, nullptr);
    return shared;
}

// Takes ownership of the download; callers return straight after it.
void finish(Download* download, Result<Json> result) {
    download->reply(std::move(result));
    delete download;
}

void finish_error(Download* download, GError* error) {
    // The message belongs to the error, so it is copied before the error is freed.
    std::string reason = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    finish(download, fail("HTTP request to " + download->url + " failed: " + reason));
}

void complete(Download* download) {
    SoupMessageHeaders* headers = soup_message_get_response_headers(download->message);
    const char* type = soup_message_headers_get_one(headers, "Content-Type");
    Json out = Json::object();
    // An HTTP error such as 404 still arrives here as a successful reply; the page has to look at
    // the status itself.
    out["status"] = soup_message_get_status(download->message);
    out["contentType"] = type ? type : "";
    out["bodyBase64"] = base64::encode(download->body);
    finish(download, out);
}

void read_more(Download* download);

void on_chunk(GObject* source, GAsyncResult* result, gpointer data) {
    auto* download = static_cast<Download*>(data);
    GError* error = nullptr;
    GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
    if (!bytes) return finish_error(download, error);
    gsize size = 0;
    const char* chunk = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // GLib may return null data for an empty chunk, so append is given an empty string in that
    // case.
    download->body.append(chunk ? chunk : "", size);
    g_bytes_unref(bytes);
    // An empty read marks the end of the stream.
    if (size == 0) return complete(download);
    // Checked after appending, so the body overshoots the limit by one chunk at most. With a limit
    // of 100000, a first chunk of 65536 bytes passes and a second full one makes 131072, which
    // fails.
    if (download->body.size() > download->limit)
        return finish(download, fail("HTTP response from " + download->url + " exceeds " + std::to_string(download->limit) + " bytes"));
    read_more(download);
}

void read_more(Download* download) {
    g_input_stream_read_bytes_async(download->stream, chunk_size, G_PRIORITY_DEFAULT, nullptr, on_chunk, download);
}

void on_sent(GObject* source, GAsyncResult* result, gpointer data) {
    auto* download = static_cast<Download*>(data);
    GError* error = nullptr;
    download->stream = soup_session_send_finish(SOUP_SESSION(source), result, &error);
    if (!download->stream) return finish_error(download, error);
    SoupMessageHeaders* headers = soup_message_get_response_headers(download->message);
    // Refuses an oversized response before any of its body is read. A chunked response announces
    // no length and is caught in on_chunk instead.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
        soup_message_headers_get_content_length(headers) > static_cast<goffset>(download->limit))
        return finish(download, fail("HTTP response from " + download->url + " exceeds " + std::to_string(download->limit) + " bytes"));
    read_more(download);
}

}  // namespace

void register_http_capabilities(ShellContext& context) {
    context.dispatcher.register_handler("shell.http.get", [&context](const Json& args, Reply reply) {
        auto url = string_member(args, "url", "shell.http.get");
        if (!url) return reply(fail(url.error()));
        auto limit = args.find("maxBytes");
        // The range is tested before the cast to gsize below, which would be undefined for a
        // negative double. Fractions are accepted and truncated, so 10.7 becomes 10; a limit of 0
        // admits only an empty body.
        if (limit == args.end() || !limit->is_number() || limit->get<double>() < 0 || limit->get<double>() > largest_limit)
            return reply(fail("invalid args `maxBytes` for command `shell.http.get`: expected a number of bytes up to 16 MiB"));
        if (!context.http_scope.allows(url.value()))
            return reply(fail("HTTP request to " + url.value() + " refused: the address is outside the allowed scope"));
        SoupMessage* message = soup_message_new("GET", url.value().c_str());
        if (!message) return reply(fail("HTTP request to " + url.value() + " refused: malformed address"));
        auto* download = new Download{std::move(reply), url.value(), static_cast<gsize>(limit->get<double>())};
        // The reference from soup_message_new is handed to the Download, whose destructor releases
        // it.
        download->message = message;
        soup_session_send_async(session(), message, G_PRIORITY_DEFAULT, nullptr, on_sent, download);
    });
}

}  // namespace tessera::shell
