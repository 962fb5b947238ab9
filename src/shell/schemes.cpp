/*
 * Serves the application's two custom URI schemes to WebKit. The page scheme tries the document
 * channel first and then the embedded page files; the image scheme reads a favicon from the cache
 * folder on disk. Successful answers built here go through finish_scheme_request, which turns a
 * SchemeResponse into a stream with status and headers, while the image scheme reports its
 * failures as errors with no HTTP status. A request must be finished once, so the handlers return
 * straight after answering.
 */
#include "shell/schemes.hpp"

#include <libsoup/soup.h>

#include <string>

#include "shell/document_channel.hpp"
#include "shell/logic/cached_favicon.hpp"
#include "shell/logic/mime_types.hpp"
#include "shell/logic/page_route.hpp"
#include "storage/data_dir.hpp"

namespace tessera::shell {

void finish_scheme_request(WebKitURISchemeRequest* request, SchemeResponse response) {
    // The body moves to the heap because WebKit may read the stream after this function returns.
    // The GBytes points into the string and deletes it when its last reference is dropped.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer data) { delete static_cast<std::string*>(data); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* answer = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(answer, response.status, soup_status_get_phrase(static_cast<guint>(response.status)));
    // Both are needed: without the soup header, fetch() sees no Content-Type.
    webkit_uri_scheme_response_set_content_type(answer, response.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    // This call takes over the headers, so they are not released below as the other objects are.
    webkit_uri_scheme_response_set_http_headers(answer, headers);
    webkit_uri_scheme_request_finish_with_response(request, answer);
    g_object_unref(answer);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

namespace {

void serve_page(WebKitURISchemeRequest* request, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    // The scheme alone is not enough: a URI with the same scheme but another host gets the
    // not-found response.
    if (!uri || !is_page_origin(uri, page_origin)) return finish_scheme_request(request, not_found_response());
    // True means the request was taken as a document request, so documents come before embedded
    // files with the same path.
    if (answer_document_request(request, context)) return;
    const char* path = webkit_uri_scheme_request_get_path(request);
    finish_scheme_request(request, serve_page_file(path ? path : "/", embedded_page_files(), context.config.content_security_policy));
}

void serve_image(WebKitURISchemeRequest* request, gpointer) {
    auto refuse = [request](const std::string& reason) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, reason.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
    };
    auto folder = storage::data_dir();
    if (!folder) return refuse(folder.error());
    const char* path = webkit_uri_scheme_request_get_path(request);
    auto file = cached_favicon_file(path ? path : "", folder.value() / "cache" / "favicons");
    if (!file) return refuse(file.error());
    gchar* contents = nullptr;
    gsize length = 0;
    // The read error is not passed on; the page gets the same short reason whatever went wrong.
    if (!g_file_get_contents(file.value().c_str(), &contents, &length, nullptr)) return refuse("not found");
    SchemeResponse response;
    response.content_type = mime_type_for(file.value().string());
    // Copied with its length, because image data may contain zero bytes that would end a C string.
    response.body.assign(contents, length);
    g_free(contents);
    response.headers.emplace_back("Content-Type", response.content_type);
    finish_scheme_request(request, std::move(response));
}

}  // namespace

void register_page_scheme(WebKitWebContext* web_context, ShellContext& context) {
    webkit_web_context_register_uri_scheme(web_context, page_origin.scheme.data(), serve_page, &context, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    webkit_security_manager_register_uri_scheme_as_secure(security, page_origin.scheme.data());
    // CORS lets fetch() use this scheme.
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, page_origin.scheme.data());
}

void register_image_scheme(WebKitWebContext* web_context) {
    webkit_web_context_register_uri_scheme(web_context, image_scheme, serve_image, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    // Marked secure so that images do not count as mixed content on the page. Unlike the page
    // scheme, this one is not enabled for CORS.
    webkit_security_manager_register_uri_scheme_as_secure(security, image_scheme);
}

}  // namespace tessera::shell
