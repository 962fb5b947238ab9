// Loaded by WebKit into the web process: gives our page its documents' reads and writes as one
// memory file each: a read copied into the page's memory, a write's pieces each sent on as it is
// made, so the host writes and checks the document while the page still makes the rest.
// A fetch of the page's scheme answers in 8 KiB pieces (one message each) and is therefore
// compressed, and inflating it in the page took most of a large workspace's read; a write's
// pieces sent from a worker waited on relays through the page's busy thread.
#include <gio/gunixfdlist.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit2/webkit-web-extension.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "core/file_io.hpp"
#include "core/memory_file.hpp"
#include "shell/logic/document_bridge_message.hpp"
#include "shell/logic/page_origin.hpp"

namespace {

using namespace tessera::shell;

// Set when WebKit loads the extension, before a page can call the bridge; send_to_view needs it to
// find pages.
WebKitWebExtension* the_extension = nullptr;

void answer_page(JSCValue* done, int status, bool ascii, JSCValue* body) {
    // Arguments go in as type and value pairs closed by G_TYPE_NONE. The page's function gets a
    // status, the ascii flag and a body; status 0 marks a failure reported by this bridge, with
    // the reason as body.
    JSCValue* ignored = jsc_value_function_call(done, G_TYPE_INT, status, G_TYPE_BOOLEAN, ascii, JSC_TYPE_VALUE, body,
                                                G_TYPE_NONE);
    g_clear_object(&ignored);
}

void answer_page_text(JSCValue* done, int status, bool ascii, const char* text) {
    JSCValue* body = jsc_value_new_string(jsc_value_get_context(done), text);
    answer_page(done, status, ascii, body);
    g_object_unref(body);
}

// The file's bytes in a Uint8Array of the page's, or nullptr with `error` set.
JSCValue* bytes_of(JSCContext* context, int fd, std::string& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    const auto size = static_cast<gsize>(info.st_size);
    // The bytes are read straight into the array's own memory, which avoids a second buffer. An
    // empty file skips the loop and gives an empty array.
    JSCValue* array = jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, size);
    gsize length = 0;
    auto* target = static_cast<char*>(jsc_value_typed_array_get_data(array, &length));
    for (gsize done = 0; done < length;) {
        // pread takes an explicit offset, so the position shared with the sender's descriptor does
        // not matter. If the first read of a 10000-byte file returns 4096, the next asks for 5904
        // bytes at offset 4096.
        const ssize_t count = ::pread(fd, target + done, length - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            // A count of 0 before the array is full means that the file shrank after fstat; a
            // partly filled array is not handed out.
            error = count < 0 ? std::strerror(errno) : "the file ended early";
            g_object_unref(array);
            return nullptr;
        }
        done += static_cast<gsize>(count);
    }
    return array;
}

void on_answer(GObject* source, GAsyncResult* result, gpointer data) {
    // This is the reference send_to_view took for the wait; it is released at the end on every
    // path.
    auto* done = static_cast<JSCValue*>(data);
    GError* error = nullptr;
    WebKitUserMessage* answer = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
    GVariant* parameters = answer ? webkit_user_message_get_parameters(answer) : nullptr;
    if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(document_bridge_answer_format))) {
        const std::string reason = std::string("the host did not answer: ") + (error ? error->message : "no answer");
        answer_page_text(done, 0, false, reason.c_str());
    } else {
        gint32 status = 0;
        gboolean ascii = FALSE;
        const char* text = nullptr;
        // The text is borrowed from the parameters, which belong to the answer, so the answer is
        // released after the page has been called.
        g_variant_get(parameters, "(ib&s)", &status, &ascii, &text);
        GUnixFDList* files = webkit_user_message_get_fd_list(answer);
        // Exactly one descriptor means the body is in that file and the text is ignored; otherwise
        // the text is the body.
        if (files && g_unix_fd_list_get_length(files) == 1) {
            // The list returns a duplicate, which has to be closed here. The array holds its own
            // copy of the bytes by then.
            const int fd = g_unix_fd_list_get(files, 0, nullptr);
            std::string reason;
            JSCValue* bytes = fd >= 0 ? bytes_of(jsc_value_get_context(done), fd, reason) : nullptr;
            if (fd >= 0) ::close(fd);
            if (bytes) {
                answer_page(done, status, ascii, bytes);
                g_object_unref(bytes);
            } else {
                answer_page_text(done, 0, false, ("the document could not be read: " + reason).c_str());
            }
        } else {
            answer_page_text(done, status, ascii, text);
        }
    }
    g_clear_error(&error);
    g_clear_object(&answer);
    g_object_unref(done);
}

constexpr const char* page_gone = "the host did not answer: the page is gone";

// Sends `ask` to the window with `answered` for its answer; false, and `ask` dropped, when the
// page is gone.
bool send_message(gpointer page_id, WebKitUserMessage* ask, GAsyncReadyCallback answered, gpointer data) {
    WebKitWebPage* page = webkit_web_extension_get_page(the_extension, GPOINTER_TO_SIZE(page_id));
    if (!page) {
        g_object_ref_sink(ask);
        g_object_unref(ask);
        return false;
    }
    webkit_web_page_send_message_to_view(page, ask, nullptr, answered, data);
    return true;
}

void send_to_view(gpointer page_id, WebKitUserMessage* ask, JSCValue* done) {
    if (send_message(page_id, ask, on_answer, done)) g_object_ref(done);
    else answer_page_text(done, 0, false, page_gone);
}

void read_document(const char* cmd, JSCValue* done, gpointer page_id) {
    // Without a function to call there is no way to report an error, so the request is dropped.
    if (!cmd || !done || !jsc_value_is_function(done)) return;
    send_to_view(page_id, webkit_user_message_new(document_bridge_read, g_variant_new(document_bridge_ask_format, cmd)),
                 done);
}

// The one upload under way: the pieces sent so far, and the failure the host gave one of them,
// which answers each of the upload's later pieces.
struct Upload {
    std::string cmd;
    std::string name;
    std::size_t sent = 0;
    std::string failure;
    int failure_status = 0;
};
// Empty between writes. It belongs to the process, not to a page, so pieces of two writes must not
// be interleaved.
std::optional<Upload> upload;

// A piece as its own sealed memory file. A piece is the UTF-8 bytes of the text (a Uint8Array),
// or the text itself.
tessera::Result<tessera::FileDescriptor> memory_file_of(JSCValue* piece) {
    if (jsc_value_is_typed_array(piece)) {
        gsize size = 0;
        const auto* data = static_cast<const char*>(jsc_value_typed_array_get_data(piece, &size));
        return tessera::memory_file_with("tessera-document", {data, size});
    }
    GBytes* bytes = jsc_value_to_string_as_bytes(piece);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    auto file = tessera::memory_file_with("tessera-document", {data, size});
    g_bytes_unref(bytes);
    return file;
}

// The host's answer to a piece before the last: a failure is kept for the upload's next piece.
void on_piece_answer(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::string> name(static_cast<std::string*>(data));
    GError* error = nullptr;
    WebKitUserMessage* answer = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
    GVariant* parameters = answer ? webkit_user_message_get_parameters(answer) : nullptr;
    std::string failure;
    gint32 status = 0;
    if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(document_bridge_answer_format))) {
        failure = std::string("the host did not answer: ") + (error ? error->message : "no answer");
    } else {
        gboolean ascii = FALSE;
        const char* text = nullptr;
        g_variant_get(parameters, "(ib&s)", &status, &ascii, &text);
        if (status != 204) failure = text;
    }
    if (!failure.empty() && upload && upload->name == *name && upload->failure.empty()) {
        upload->failure = failure;
        upload->failure_status = status;
    }
    g_clear_error(&error);
    g_clear_object(&answer);
}

void write_document(const char* cmd, const char* name, JSCValue* piece, gboolean last, JSCValue* done,
                    gpointer page_id) {
    if (!cmd || !name || !piece || !done || !jsc_value_is_function(done)) return;
    if (!upload || upload->cmd != cmd || upload->name != name) upload = Upload{cmd, name, 0, {}, 0};
    if (!upload->failure.empty()) {
        const std::string reason = upload->failure;
        const int status = upload->failure_status;
        if (last) upload.reset();
        return answer_page_text(done, status, false, reason.c_str());
    }
    auto file = memory_file_of(piece);
    GUnixFDList* files = g_unix_fd_list_new();
    if (!file || g_unix_fd_list_append(files, file.value().get(), nullptr) < 0) {
        g_object_unref(files);
        const std::string reason = "the document could not be handed to the host" + (file ? std::string() : ": " + file.error());
        upload.reset();
        return answer_page_text(done, 0, false, reason.c_str());
    }
    const std::string piece_name = upload->name + " " + std::to_string(upload->sent++) + (last ? " last" : "");
    WebKitUserMessage* message = webkit_user_message_new_with_fd_list(
        document_bridge_write, g_variant_new(document_bridge_piece_format, cmd, piece_name.c_str()), files);
    g_object_unref(files);
    if (last) {
        upload.reset();
        return send_to_view(page_id, message, done);
    }
    auto upload_name = std::make_unique<std::string>(upload->name);
    if (!send_message(page_id, message, on_piece_answer, upload_name.get())) {
        upload.reset();
        return answer_page_text(done, 0, false, page_gone);
    }
    (void)upload_name.release();  // on_piece_answer's now
    answer_page_text(done, 204, false, "");
}

// Only our own page, in the main frame, gets the function; any other document never sees it.
void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
    const char* uri = webkit_frame_get_uri(frame);
    if (!webkit_frame_is_main_frame(frame) || !uri || !is_page_origin(uri, page_origin)) return;
    JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
    // The id fits in the user data pointer itself, so there is nothing to free when the function
    // goes away.
    const gpointer page_id = GSIZE_TO_POINTER(webkit_web_page_get_id(page));
    // The count and types must match read_document's parameters before page_id, which WebKit
    // passes last.
    JSCValue* read = jsc_value_new_function(context, document_bridge_read_function, G_CALLBACK(read_document), page_id,
                                            nullptr, G_TYPE_NONE, 2, G_TYPE_STRING, JSC_TYPE_VALUE);
    JSCValue* write =
        jsc_value_new_function(context, document_bridge_write_function, G_CALLBACK(write_document), page_id, nullptr,
                               G_TYPE_NONE, 5, G_TYPE_STRING, G_TYPE_STRING, JSC_TYPE_VALUE, G_TYPE_BOOLEAN, JSC_TYPE_VALUE);
    jsc_context_set_value(context, document_bridge_read_function, read);
    jsc_context_set_value(context, document_bridge_write_function, write);
    // The global object now keeps both functions alive, so the local references can go.
    g_object_unref(read);
    g_object_unref(write);
    g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    the_extension = extension;
    // The signal comes for each new document in a frame, so the functions are installed again
    // after a navigation. The default world is the one in which the page's own scripts run.
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared),
                     nullptr);
}
