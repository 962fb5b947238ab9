#pragma once
#include <sys/types.h>

#include <string_view>

#include "core/file_descriptor.hpp"

namespace tessera {

// Opens `relative` below the folder open as `root` (flags and mode as for openat), resolving
// the whole path in one step inside the kernel: no "..", absolute link or link leading out of
// `root` is followed, so a folder swapped for a link between a check and this call cannot
// redirect it. On failure the descriptor is invalid and errno says why; EXDEV or ELOOP mean
// the path would have left `root`. Kernels without openat2 get a walk that refuses every link.
FileDescriptor open_beneath(int root, std::string_view relative, int flags, mode_t mode = 0);

// True when an errno from open_beneath means the path leads out of the folder.
bool leads_outside(int error);

}  // namespace tessera
