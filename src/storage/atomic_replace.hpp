#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/file_descriptor.hpp"
#include "core/result.hpp"

namespace tessera::storage {

// The temporary file an atomic replacement writes through: the file name's extension
// replaced by "json.tmp" (app.json → app.json.tmp, .keyfile → .keyfile.json.tmp).
std::filesystem::path temp_path_for(const std::filesystem::path& target);

// Where a replacement that keeps the previous content leaves it: app.json → app.json.prev.
std::filesystem::path previous_path_for(const std::filesystem::path& target);

enum class KeepPrevious { no, yes };

// A crash-safe replacement of a file's content, written as the content comes: it goes to the
// temporary file, and replaces the file only at `commit`. One that fails, or is left unfinished,
// leaves its temporary file for the next replacement to remove, so new content the rename
// refused is not lost.
class FileReplacement {
public:
    static Result<FileReplacement> open(const std::filesystem::path& target);

    Result<void> write(std::string_view bytes);
    // `confirm`, when given, runs once the new content is on disk and before it replaces the
    // old: a failure there removes the new content and is the answer.
    Result<void> commit(KeepPrevious keep, const std::function<Result<void>()>& confirm = {});
    // Removes the new content; the file keeps its own.
    void discard();

private:
    FileReplacement(FileDescriptor folder, FileDescriptor file, std::string name, std::string temp)
        : folder_(std::move(folder)), file_(std::move(file)), name_(std::move(name)), temp_(std::move(temp)) {}
    FileDescriptor folder_;
    FileDescriptor file_;
    std::string name_;
    std::string temp_;
};

}  // namespace tessera::storage
