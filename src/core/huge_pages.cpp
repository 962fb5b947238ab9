#include "core/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace tessera {

void ask_for_huge_pages(const void* data, std::size_t size) {
    constexpr std::uintptr_t huge_page = std::uintptr_t{2} << 20;
    if (size < 4 * huge_page) return;
    // Only whole huge pages inside the buffer: the memory around it is not ours to advise.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const auto begin = (start + huge_page - 1) & ~(huge_page - 1);
    const auto end = (start + size) & ~(huge_page - 1);
    if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

std::string roomy_string(std::size_t capacity) {
    std::string text;
    text.reserve(capacity);
    ask_for_huge_pages(text.data(), text.capacity());
    return text;
}

}  // namespace tessera
