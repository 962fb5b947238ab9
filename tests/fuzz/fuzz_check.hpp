#pragma once
// A property that fails stops the fuzzer with a crash report naming it.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                         \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

// Failure texts quote at most the start of the input they come from.
inline constexpr std::size_t kLongestFailureText = 1100;  // 200 characters of up to 4 bytes, and the text
