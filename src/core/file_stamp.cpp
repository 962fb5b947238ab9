/*
 * Turns the result of stat on a path into a comparable stamp, or into nothing when stat fails.
 */
#include "core/file_stamp.hpp"

#include <sys/stat.h>

namespace tessera {

std::optional<FileStamp> file_stamp(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows symbolic links, so the stamp describes the target file.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{
        .device = info.st_dev,
        .inode = info.st_ino,
        .size = info.st_size,
        .modified_s = info.st_mtim.tv_sec,
        .modified_ns = info.st_mtim.tv_nsec,
        .changed_s = info.st_ctim.tv_sec,
        .changed_ns = info.st_ctim.tv_nsec,
    };
}

}  // namespace tessera
