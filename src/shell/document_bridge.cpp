#include "shell/document_bridge.hpp"

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "core/file_io.hpp"
#include "core/system_error.hpp"
#include "shell/document_channel.hpp"
#include "shell/logic/document_bridge_message.hpp"
#include "shell/logic/document_route.hpp"
#include "shell/logic/page_bridge_folder.hpp"
#include "shell/logic/running_program.hpp"

namespace tessera::shell {

namespace {

// The flag in the answer tells the receiver that the body is JSON in ASCII form; both the header's
// name and its value must match.
bool says_ascii_json(const SchemeResponse& response) {
    for (const auto& [name, value] : response.headers)
        if (name == text_form_header && value == ascii_json_text_form) return true;
    return false;
}

// Answers carry the name of what they answer.
WebKitUserMessage* failure_message(const char* name, const std::string& text) {
    return webkit_user_message_new(name, g_variant_new(document_bridge_answer_format, 500, FALSE, text.c_str()));
}

WebKitUserMessage* answer_message(const char* name, const SchemeResponse& response) {
    // A lambda, because a new GVariant starts with a floating reference that the message takes
    // over: it is built only in the branch that sends it.
    auto parameters = [&response] {
        return g_variant_new(document_bridge_answer_format, response.status, says_ascii_json(response), response.body.c_str());
    };
    if (!response.body_file.valid()) return webkit_user_message_new(name, parameters());
    // The list holds a copy of the descriptor; ours closes with the response.
    GUnixFDList* files = g_unix_fd_list_new();
    // Appending gives -1 when the descriptor cannot be duplicated; the page then gets status 500
    // and a text instead of an answer without its file.
    WebKitUserMessage* message =
        g_unix_fd_list_append(files, response.body_file.get(), nullptr) >= 0
            ? webkit_user_message_new_with_fd_list(name, parameters(), files)
            : failure_message(name, "the document could not be handed to the page");
    g_object_unref(files);
    return message;
}

void reply_failure(WebKitUserMessage* message, const std::string& text) {
    webkit_user_message_send_reply(message, failure_message(webkit_user_message_get_name(message), text));
}

ResponseReply reply_to(WebKitUserMessage* message) {
    return [message = std::shared_ptr<void>(g_object_ref(message), g_object_unref)](SchemeResponse response) {
        auto* asked = static_cast<WebKitUserMessage*>(message.get());
        webkit_user_message_send_reply(asked, answer_message(webkit_user_message_get_name(asked), response));
    };
}

// A piece's bytes, on the host worker, from the memory file the message carried: mapped when it
// is sealed as the bridge seals it, otherwise read into a copy.
PieceRead bytes_of(FileDescriptor file) {
    return [file = std::make_shared<FileDescriptor>(std::move(file))]() -> Result<DocumentPieces::HeldBytes> {
        if (auto mapped = map_sealed_memory_file(file->get())) {
            auto held = std::make_shared<MappedMemoryFile>(std::move(mapped).value());
            return DocumentPieces::HeldBytes{held->bytes(), held};
        }
        // The writer's offset is the file's, shared with the copy of it the message carried.
        if (::lseek(file->get(), 0, SEEK_SET) != 0) return fail(body_unreadable + last_os_error_text());
        auto copy = read_all(file->get());
        if (!copy) return fail(body_unreadable + copy.error());
        return DocumentPieces::HeldBytes::of(std::move(copy).value());
    };
}

gboolean on_user_message(WebKitWebView* view, WebKitUserMessage* message, gpointer data) {
    const char* name = webkit_user_message_get_name(message);
    const bool writes = g_strcmp0(name, document_bridge_write) == 0;
    if (!writes && g_strcmp0(name, document_bridge_read) != 0) return FALSE;
    auto& context = *static_cast<ShellContext*>(data);
    if (!context.shows_our_page(view)) {
        reply_failure(message, refused_sender);
        return TRUE;
    }
    GVariant* parameters = webkit_user_message_get_parameters(message);
    const char* format = writes ? document_bridge_piece_format : document_bridge_ask_format;
    if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(format))) {
        reply_failure(message, "request refused: a document request names its command");
        return TRUE;
    }
    const char* cmd = nullptr;
    const char* piece_name = "";
    if (writes) g_variant_get(parameters, "(&s&s)", &cmd, &piece_name);
    else g_variant_get(parameters, "(&s)", &cmd);
    // The scheme's routes decide which names are reads and which writes, with their failure texts.
    auto route = document_route(writes ? "POST" : "GET", std::string(document_route_prefix) + cmd);
    if (!*route) {
        reply_failure(message, route->error());
        return TRUE;
    }
    if (!writes) {
        answer_document_read(context, {route->value().cmd, AnswerForm::memory_file, TextForm::ascii_json}, reply_to(message));
        return TRUE;
    }
    auto piece = parse_document_piece(piece_name);
    if (!piece) {
        reply_failure(message, piece.error());
        return TRUE;
    }
    GUnixFDList* files = webkit_user_message_get_fd_list(message);
    FileDescriptor text(files && g_unix_fd_list_get_length(files) == 1 ? g_unix_fd_list_get(files, 0, nullptr) : -1);
    if (!text.valid()) {
        reply_failure(message, "request refused: a document write carries its text");
        return TRUE;
    }
    answer_document_piece(context, route->value().cmd, std::move(piece).value(), bytes_of(std::move(text)), reply_to(message));
    return TRUE;
}

}  // namespace

// Without a folder the web context is left untouched.
bool load_page_bridge(WebKitWebContext* web_context) {
    const auto folder = page_bridge_folder(running_program());
    if (!folder) return false;
    webkit_web_context_set_web_extensions_directory(web_context, folder->c_str());
    return true;
}

// The signal keeps a bare pointer to the context, so the context must outlive the view's
// connection.
void answer_page_bridge(WebKitWebView* view, ShellContext& context) {
    g_signal_connect(view, "user-message-received", G_CALLBACK(on_user_message), &context);
}

}  // namespace tessera::shell
