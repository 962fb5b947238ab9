#pragma once
#include <filesystem>
#include <optional>

namespace tessera {

// Which file a path names and how it was last written: its device and inode (a replacement is a
// new inode), its size and its modification and change times to the nanosecond. A text read
// while the stamp stayed the same is still the file's content for as long as it stays so.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified_s = 0, modified_ns = 0;
    long long changed_s = 0, changed_ns = 0;

    bool operator==(const FileStamp&) const = default;
};

// nullopt when the path cannot be looked at (missing, or not ours to see).
std::optional<FileStamp> file_stamp(const std::filesystem::path& path);

}  // namespace tessera
