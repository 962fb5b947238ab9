/*
 * Routes a request by name, first to a fixed table of host commands and then to handlers
 * registered at run time. Most table entries come from command(), which takes the listed string
 * arguments out of the request, runs the body under guarded() and replies with its result. The two
 * document reads go through answered_once() instead, because they still have work to do after
 * answering. map_result() and map_void() bring storage and security results to JSON. Uploads in
 * pieces and reads into memory files have entry points of their own, with separate name tables.
 */
#include "commands/dispatcher.hpp"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "commands/arguments.hpp"
#include "core/excerpt.hpp"
#include "security/cipher.hpp"
#include "security/key_store.hpp"
#include "security/password_hash.hpp"
#include "security/system_auth.hpp"
#include "storage/documents.hpp"
#include "storage/file_commands.hpp"

namespace tessera::commands {

namespace {

using Args = std::vector<std::string>;
// A command body gets its string arguments already checked, in the listed order.
using Body = std::function<Result<Json>(const Args&)>;

// Taken by value: a document of many megabytes is moved into the answer, not copied.
Json to_json(std::optional<std::string> text) { return text ? Json(std::move(*text)) : Json(nullptr); }

// A failure passes through with its text unchanged and `convert` is not run. On success the value
// is moved out of `result`, so a large text reaches the converter without a copy.
template <class T, class Convert>
Result<Json> map_result(Result<T> result, Convert convert) {
    if (!result) return fail(result.error());
    return convert(std::move(result).value());
}

// Success without a value is answered as JSON null, so the page still gets a reply.
Result<Json> map_void(Result<void> result) {
    if (!result) return fail(result.error());
    return Json(nullptr);
}

Json key_info_json(const security::KeyInfo& info) {
    Json out = Json::object();
    out["key_id"] = info.key_id;
    out["key"] = info.key;
    return out;
}

Json encrypt_result_json(const security::EncryptResult& result) {
    Json out = Json::object();
    out["ciphertext"] = result.ciphertext;
    out["nonce"] = result.nonce;
    return out;
}

// Nothing may escape into the shell's event loop; an unexpected exception becomes an ordinary
// failure reply.
template <class Run>
Result<Json> guarded(const std::string& name, const Run& run) {
    try {
        return run();
    } catch (const std::exception& error) {
        return fail("command " + name + " failed: " + error.what());
    }
}

// The closure owns the name, the argument list and the body, since it stays in the table long
// after this call. It only reads them, so the same entry can run again and again.
auto command(std::string name, Args argument_names, Body body) {
    return [name = std::move(name), argument_names = std::move(argument_names), body = std::move(body)](
               Json& args, const Reply& reply) {
        Args values;
        for (const auto& argument : argument_names) {
            // Stops at the first argument that fails: the body does not run and later names are
            // not looked at. Texts taken before that point have already left `args`.
            auto value = string_argument(args, name, argument);
            if (!value) return reply(fail(value.error()));
            values.push_back(std::move(value).value());
        }
        // guarded() has returned before `reply` is called, so an exception thrown by `reply`
        // itself is not turned into a second answer.
        reply(guarded(name, [&] { return body(values); }));
    };
}

// A document read answers first and checks the file after, within the same call.
// `read` answers through the function it is given; the check after the answer is best effort,
// so only a read that never answered fails.
template <class Read, class Answer>
void answered_once(const std::string& name, const Read& read, const Answer& reply) {
    bool answered = false;
    try {
        read([&reply, &answered](auto&& text) {
            // Set before replying: if `reply` throws, the handler below must see the request as
            // answered and not answer it again.
            answered = true;
            reply(std::forward<decltype(text)>(text));
        });
    } catch (const std::exception& error) {
        if (!answered) reply(fail("command " + name + " failed: " + error.what()));
    }
}

// Adapts a storage read to the table. The request's arguments are ignored, and an optional without
// a text becomes a successful null, not a failure.
auto document_read(std::string name, void (*answer_document)(const storage::DocumentAnswer&)) {
    return [name = std::move(name), answer_document](Json&, const Reply& reply) {
        answered_once(name, answer_document, [&reply](Result<std::optional<std::string>> text) {
            reply(map_result(std::move(text), to_json));
        });
    };
}

}  // namespace

std::map<std::string, Dispatcher::HostCommand> Dispatcher::host_commands() {
    namespace st = storage;
    namespace sec = security;
    // Generic, so one converter serves results of different types. Bodies capture it by copy with
    // [=], as they outlive this function.
    auto identity = [](auto v) { return Json(std::move(v)); };
    std::map<std::string, HostCommand> table;
    auto add = [&table](std::string name, Args args, Body body) {
        // `name` is used twice here and must not be moved: the entry's key and the name in its
        // failure texts both need it.
        table.emplace(name, command(name, std::move(args), std::move(body)));
    };

    add("init_app_dirs", {}, [=](const Args&) { return map_result(st::init_app_dirs(), identity); });
    add("get_app_data_dir", {}, [=](const Args&) { return map_result(st::get_app_data_dir(), identity); });
    // Not added through add(): a Body can only return its result, which leaves no room for work
    // after the reply.
    table.emplace("read_app_data", document_read("read_app_data", st::answer_app_data));
    add("write_app_data", {"jsonStr"}, [](const Args& a) { return map_void(st::write_app_data(a[0])); });
    table.emplace("read_secrets_data", document_read("read_secrets_data", st::answer_secrets_data));
    add("write_secrets_data", {"jsonStr"}, [](const Args& a) { return map_void(st::write_secrets_data(a[0])); });
    // Storage passes key ids to this callback, which deletes each from the key store. The outcome
    // is discarded, so a key that could not be deleted is not reported from here.
    add("reset_all_data", {}, [](const Args&) {
        return map_void(st::reset_all_data([](const std::string& id) { (void)sec::delete_encryption_key(id); }));
    });
    add("hash_password", {"password"}, [](const Args& a) {
        return map_result(sec::hash_password(a[0]), [](std::string hash) {
            Json out = Json::object();
            out["hash"] = std::move(hash);
            return out;
        });
    });
    add("verify_password", {"password", "hash"}, [=](const Args& a) { return map_result(sec::verify_password(a[0], a[1]), identity); });
    add("encrypt_value", {"plaintext", "key"}, [](const Args& a) { return map_result(sec::encrypt_value(a[0], a[1]), encrypt_result_json); });
    // Indexes follow the name list, so a[0] is the ciphertext, a[1] the nonce and a[2] the key.
    // Reordering the names means reordering these too.
    add("decrypt_value", {"ciphertext", "nonce", "key"}, [=](const Args& a) { return map_result(sec::decrypt_value(a[0], a[1], a[2]), identity); });
    add("init_encryption_key", {}, [](const Args&) { return map_result(sec::init_encryption_key(), key_info_json); });
    add("get_encryption_key", {"keyId"}, [=](const Args& a) { return map_result(sec::get_encryption_key(a[0]), identity); });
    add("save_file_bytes", {"path", "base64Data"}, [](const Args& a) { return map_void(st::save_file_bytes(a[0], a[1])); });
    // The value goes straight into a successful result, so this command fails only over its
    // argument or an exception.
    add("file_exists", {"path"}, [](const Args& a) { return Result<Json>(Json(st::file_exists(a[0]))); });
    add("delete_file", {"path"}, [](const Args& a) { return map_void(st::delete_file(a[0])); });
    add("read_file_base64", {"path"}, [](const Args& a) { return map_result(st::read_file_base64(a[0]), [](auto t) { return to_json(std::move(t)); }); });
    add("generate_uuid", {}, [=](const Args&) { return map_result(st::generate_uuid(), identity); });
    add("verify_system_auth", {"password"}, [=](const Args& a) { return map_result(sec::verify_system_auth(a[0]), identity); });
    add("check_system_auth_available", {}, [](const Args&) { return Result<Json>(Json(sec::check_system_auth_available())); });
    return table;
}

Dispatcher::Dispatcher() : commands_(host_commands()) {}

bool Dispatcher::register_handler(const std::string& name, Handler handler) {
    // Host commands are looked up first in dispatch(), so a handler under such a name would never
    // be reached. Registering another name twice replaces the earlier handler and still returns
    // true.
    if (commands_.count(name) != 0) return false;
    capabilities_[name] = std::move(handler);
    return true;
}

void Dispatcher::dispatch(const std::string& name, const Json& args, Reply reply) const {
    // A host command may move texts out of its arguments, so the caller's const document is copied
    // first. The temporary selects the overload below.
    if (commands_.count(name) != 0) return dispatch(name, Json(args), std::move(reply));
    if (auto found = capabilities_.find(name); found != capabilities_.end()) return found->second(args, std::move(reply));
    // An unknown name can be of any length, so only its start is repeated.
    reply(fail("command " + excerpt(name) + " not found"));
}

void Dispatcher::dispatch(const std::string& name, Json&& args, Reply reply) const {
    if (auto found = commands_.find(name); found != commands_.end()) return found->second(args, std::move(reply));
    // The cast selects the const overload. It cannot come back here, because the name was just
    // found not to be a host command.
    dispatch(name, static_cast<const Json&>(args), std::move(reply));
}

Result<std::unique_ptr<storage::DocumentUpload>> Dispatcher::begin_document_upload(const std::string& name) const {
    using Begin = std::unique_ptr<storage::DocumentUpload> (*)();
    static const std::map<std::string, Begin, std::less<>> writes = {
        {"write_app_data", storage::begin_app_data_upload},
        {"write_secrets_data", storage::begin_secrets_data_upload},
    };
    const auto found = writes.find(name);
    // Being a host command is not enough: file_exists, for example, is refused here because it is
    // not in this table.
    if (found == writes.end()) return fail("command " + excerpt(name) + " takes no document text");
    return found->second();
}

void Dispatcher::dispatch_document_read(const std::string& name, const DocumentFileReply& reply) const {
    using Read = void (*)(const storage::DocumentFileAnswer&);
    static const std::map<std::string, Read, std::less<>> reads = {
        {"read_app_data", storage::answer_app_data_in_memory_file},
        {"read_secrets_data", storage::answer_secrets_data_in_memory_file},
    };
    const auto found = reads.find(name);
    if (found == reads.end()) return reply(fail("command " + excerpt(name) + " answers no document text"));
    // Shares the answer-once rule with document_read(), so an exception before the answer gives
    // the same failure text on both routes.
    answered_once(name, found->second, reply);
}

Result<Json> Dispatcher::call(const std::string& name, const Json& args) const {
    std::optional<Result<Json>> answer;
    // `args` is const, so a host command works on a copy and the caller's document stays whole.
    dispatch(name, args, [&answer](Result<Json> result) { answer.emplace(std::move(result)); });
    // Still empty when dispatch() returned before the handler replied, as a handler waiting for a
    // dialog would.
    if (!answer) return fail("command " + name + " did not answer at once");
    return std::move(*answer);
}

}  // namespace tessera::commands
