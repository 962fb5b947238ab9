#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/memory_file.hpp"
#include "core/result.hpp"
#include "storage/document_upload.hpp"

namespace tessera::commands {

using Json = nlohmann::ordered_json;
using Reply = std::function<void(Result<Json>)>;
// A request handler answers exactly once through `reply`, now or later (dialogs, network).
using Handler = std::function<void(const Json& args, Reply reply)>;

// Routes one request by name: first the twenty host commands, then whatever the shell
// registered as its capabilities.
class Dispatcher {
public:
    Dispatcher();

    // Names that collide with a host command are refused (returns false).
    bool register_handler(const std::string& name, Handler handler);

    void dispatch(const std::string& name, const Json& args, Reply reply) const;
    // The same, taking the arguments: a host command moves its texts out instead of copying.
    void dispatch(const std::string& name, Json&& args, Reply reply) const;

    // A document write whose text arrives in pieces, each written as it comes; the upload's
    // outcome and failure texts are those of the command through `dispatch`.
    Result<std::unique_ptr<storage::DocumentUpload>> begin_document_upload(const std::string& name) const;

    // A document read (read_app_data, read_secrets_data) answered with its text in a sealed memory
    // file, for a reader in another process; its results and failures are those of `dispatch`
    // (a missing document is nullopt). `reply` may keep a duplicate of the descriptor.
    using DocumentFileReply = std::function<void(const Result<std::optional<MemoryFileText>>&)>;
    void dispatch_document_read(const std::string& name, const DocumentFileReply& reply) const;

    // One of the twenty host commands (they touch no window and may run on any one thread).
    bool is_host_command(const std::string& name) const { return commands_.count(name) != 0; }

    // Convenience for handlers that answer at once (every host command does).
    Result<Json> call(const std::string& name, const Json& args) const;

private:
    // A host command may take its arguments' texts out of `args`.
    using HostCommand = std::function<void(Json& args, Reply reply)>;
    static std::map<std::string, HostCommand> host_commands();

    std::map<std::string, HostCommand> commands_;
    std::map<std::string, Handler> capabilities_;
};

}  // namespace tessera::commands
