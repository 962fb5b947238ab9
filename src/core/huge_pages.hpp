#pragma once
#include <cstddef>
#include <string>

namespace tessera {

// Fresh memory costs a page fault per 4 KiB when first touched, about 10 µs in a virtual
// machine: an 86 MB document took a quarter of a second of them each time it was read, joined
// or compressed. Where the system grants huge pages on request (transparent huge pages in
// "madvise" mode, a common default), a large buffer asks for them: one fault per 2 MiB.
// Smaller buffers are left as they are.
void ask_for_huge_pages(const void* data, std::size_t size);

// An empty string with room for `capacity` bytes, in huge pages where granted.
std::string roomy_string(std::size_t capacity);

}  // namespace tessera
