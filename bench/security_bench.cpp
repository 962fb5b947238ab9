// Password hashing against libargon2 called directly with the same parameters (the floor),
// and the value cipher on 1 KiB. Prints medians and ratios; asserts nothing.
#include <argon2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/base64.hpp"
#include "security/cipher.hpp"
#include "security/password_hash.hpp"

namespace {

// An odd count, so the middle sample is the median itself: 15 sorted samples, index 7.
constexpr int kRounds = 15;
// One cipher sample covers 2000 calls, since a single call on 1 KiB is too short to time on its
// own.
constexpr int kCipherOpsPerRound = 2000;

// Runs the work 16 times and times the last 15. The closure must be repeatable, because nothing is
// reset between rounds.
double median_ms(const std::function<void()>& work) {
    work();  // warm-up: the first Argon2 call in a process pays for fresh memory
    std::vector<double> samples;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Ends the process on failure, so a run that went wrong never contributes to a median.
void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
    }
}

void argon2_directly(const std::string& password) {
    const std::string salt(16, 's');
    std::string output(32, '\0');
    // Two passes over 19456 KiB with one lane. The null encoded buffer asks libargon2 for the raw
    // 32 bytes only, so no text encoding is timed.
    require(argon2_hash(2, 19456, 1, password.data(), password.size(), salt.data(), salt.size(), output.data(),
                        output.size(), nullptr, 0, Argon2_id, ARGON2_VERSION_13) == ARGON2_OK,
            "argon2_hash");
}

void print_ratio(const char* what, double ms, double floor_ms) {
    std::printf("%-34s %8.2f ms   %5.2fx libargon2 alone (%.2f ms)\n", what, ms, ms / floor_ms, floor_ms);
}

}  // namespace

int main() {
    using namespace tessera::security;
    const std::string password = "correct horse battery staple";
    std::printf("median of %d rounds\n", kRounds);

    const double floor = median_ms([&] { argon2_directly(password); });
    const double hash = median_ms([&] { require(hash_password(password).ok(), "hash_password"); });
    print_ratio("hash_password", hash, floor);

    // Hashed once outside the timed closure, so the samples below hold verification alone.
    const std::string stored = hash_password(password).value();
    const double verify = median_ms([&] { require(verify_password(password, stored).value(), "verify_password"); });
    print_ratio("verify_password", verify, floor);

    // The cipher calls take the key as Base64 text: 32 bytes become 44 characters.
    const std::string key = tessera::base64::encode(std::string(32, 'k'));
    const std::string plaintext(1024, 'v');
    const double encrypt = median_ms([&] {
        for (int i = 0; i < kCipherOpsPerRound; ++i) require(encrypt_value(plaintext, key).ok(), "encrypt_value");
    });
    // Every decryption round opens this same sealed value, which keeps encryption out of its
    // timing.
    const auto sealed = encrypt_value(plaintext, key).value();
    const double decrypt = median_ms([&] {
        for (int i = 0; i < kCipherOpsPerRound; ++i) {
            require(decrypt_value(sealed.ciphertext, sealed.nonce, key).ok(), "decrypt_value");
        }
    });
    // Each sample is milliseconds for the whole batch: 4 ms would print as 4 * 1000 / 2000 = 2 us
    // per call.
    std::printf("%-34s %8.2f us per call\n", "encrypt_value (1 KiB)", encrypt * 1000 / kCipherOpsPerRound);
    std::printf("%-34s %8.2f us per call\n", "decrypt_value (1 KiB)", decrypt * 1000 / kCipherOpsPerRound);
    return 0;
}
