/*
 * Matches a request to a document command and turns the command's result into a scheme response.
 * document_route settles the command and method from a fixed table; document_response and
 * memory_file_response then build the answer. Both fall back to text_answer, which escapes the
 * text first if asked and then packs it. When a special form cannot be made, the text is still
 * answered in a plainer one.
 */
#include "shell/logic/document_route.hpp"

#include <fcntl.h>

#include <array>
#include <utility>

#include "core/json_ascii.hpp"
#include "core/memory_file.hpp"
#include "core/zstd.hpp"

namespace tessera::shell {

namespace {

struct Route {
    std::string_view cmd;
    std::string_view method;
    bool body_is_document;
};

constexpr std::array<Route, 4> routes{{
    {"read_app_data", "GET", false},
    {"write_app_data", "POST", true},
    {"read_secrets_data", "GET", false},
    {"write_secrets_data", "POST", true},
}};

SchemeResponse body_response(int status, std::string_view content_type, std::string body) {
    SchemeResponse response;
    response.status = status;
    response.content_type = content_type;
    response.body = std::move(body);
    response.headers.emplace_back("Content-Type", response.content_type);
    // A document read twice must be read twice: never from a cache.
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

SchemeResponse text_response(int status, std::string body) {
    return body_response(status, "text/plain; charset=utf-8", std::move(body));
}

// `text` is moved from only in the final return, so it is still whole when the memory file or the
// compression fails.
SchemeResponse packed_or_plain(std::string text, AnswerForm form) {
    if (form == AnswerForm::memory_file) {
        // Should the file fail, the plain text still answers, only slower.
        if (auto file = memory_file_with("tessera-document", text)) {
            SchemeResponse response = text_response(200, "");
            response.body_file = std::move(file).value();
            return response;
        }
    }
    if (form == AnswerForm::zstd) {
        // Should compression ever fail, the plain text still answers: its type says which it is.
        if (auto packed = zstd_fast(text)) return body_response(200, zstd_content_type, std::move(packed).value());
    }
    return text_response(200, std::move(text));
}

SchemeResponse text_answer(std::string text, AnswerForm form, TextForm text_form) {
    // Rewrites the text in place, so it has to run before the text is moved into the response. The
    // header is added only when the rewrite succeeded, whatever form the body then takes.
    const bool ascii = text_form == TextForm::ascii_json && make_json_text_ascii(text);
    SchemeResponse response = packed_or_plain(std::move(text), form);
    if (ascii) response.headers.emplace_back(text_form_header, ascii_json_text_form);
    return response;
}

}  // namespace

// "/index.html" gives nullopt, GET on "/~host/read_app_data" gives the route, and GET on
// "/~host/write_app_data" gives a failure, as that name is sent with POST.
std::optional<Result<DocumentRoute>> document_route(std::string_view method, std::string_view path) {
    if (!path.starts_with(document_route_prefix)) return std::nullopt;
    const std::string_view name = path.substr(document_route_prefix.size());
    for (const auto& route : routes) {
        if (route.cmd != name) continue;
        if (route.method != method)
            return Result<DocumentRoute>(fail("request refused: " + std::string(name) + " is sent with " +
                                              std::string(route.method) + ", not " + std::string(method)));
        return Result<DocumentRoute>(DocumentRoute{std::string(name), route.body_is_document});
    }
    return Result<DocumentRoute>(fail("command " + std::string(name) + " not found"));
}

// The whole value is compared, so a list such as "application/zstd, text/plain" gets plain text.
// The memory file form never comes from this header.
AnswerForm answer_form(std::string_view accept) {
    return accept == zstd_content_type ? AnswerForm::zstd : AnswerForm::plain;
}

TextForm text_form(std::string_view header) {
    return header == ascii_json_text_form ? TextForm::ascii_json : TextForm::as_is;
}

SchemeResponse document_response(Result<commands::Json> result, AnswerForm form, TextForm text) {
    if (!result) return text_response(500, result.error());
    auto& value = result.value();
    if (value.is_null()) return text_response(204, "");
    // The string is moved out of the result, which this function owns, so a large document is not
    // copied. Any other value is answered as its JSON text: the number 42 becomes "42".
    if (value.is_string()) return text_answer(std::move(value.get_ref<std::string&>()), form, text);
    return text_answer(value.dump(), form, text);
}

SchemeResponse memory_file_response(const Result<std::optional<MemoryFileText>>& read, TextForm text) {
    if (!read) return text_response(500, read.error());
    if (!read.value()) return text_response(204, "");
    const MemoryFileText& copy = *read.value();
    // The text is scanned only when ASCII was asked for. Text that is already ASCII needs no
    // escapes, so the file can go out unchanged with the header; an as-is answer carries no such
    // header.
    const bool ascii = text == TextForm::ascii_json && is_ascii_text(copy.text.bytes());
    if (ascii || text == TextForm::as_is) {
        // `read` is const and keeps its own descriptor, so the response gets a duplicate to own.
        // If duplicating fails, the text is copied into a new memory file below, as it is when
        // characters need escaping.
        if (FileDescriptor file(::fcntl(copy.file.get(), F_DUPFD_CLOEXEC, 0)); file.valid()) {
            SchemeResponse response = text_response(200, "");
            response.body_file = std::move(file);
            if (ascii) response.headers.emplace_back(text_form_header, ascii_json_text_form);
            return response;
        }
    }
    return text_answer(std::string(copy.text.bytes()), AnswerForm::memory_file, text);
}

}  // namespace tessera::shell
