#pragma once
// The documents the crash-safety writer saves: version n is a JSON text whose size (1 KB to
// 4 MB, most of them small) and content follow from n alone, so the checker can tell whether
// what it finds is exactly one of them.
#include <cstdint>
#include <optional>
#include <string>

namespace tessera::crash {

inline std::uint64_t mixed(std::uint64_t n) {
    n += 0x9e3779b97f4a7c15ULL;
    n = (n ^ (n >> 30)) * 0xbf58476d1ce4e5b9ULL;
    n = (n ^ (n >> 27)) * 0x94d049bb133111ebULL;
    return n ^ (n >> 31);
}

inline std::string version_text(std::uint64_t n) {
    const std::uint64_t bits = mixed(n);
    // Sizes spread evenly over the powers of two from 1 KiB to 4 MiB.
    const std::size_t size = std::size_t{1024} << (bits % 13);
    const std::string head = "{\"version\": " + std::to_string(n) + ", \"pad\": \"";
    std::string text = head;
    text.reserve(size + 64);
    const char letter = static_cast<char>('a' + (bits >> 8) % 26);
    text.append(size > head.size() ? size - head.size() : 1, letter);
    text += "\"}\n";
    return text;
}

// The version a text claims to be, read from its head; the caller compares the whole text.
inline std::optional<std::uint64_t> claimed_version(const std::string& text) {
    const std::string marker = "{\"version\": ";
    if (!text.starts_with(marker)) return std::nullopt;
    std::uint64_t n = 0;
    std::size_t i = marker.size();
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    return n;
}

}  // namespace tessera::crash
