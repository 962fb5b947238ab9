#pragma once
// Temporary folders, files and real minisign keys and signatures made with the minisign CLI.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "core/base64.hpp"
#include "support/temp_dir.hpp"

namespace tessera::updater::test {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

inline void run(const std::string& command) {
    if (std::system((command + " </dev/null >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("command failed: " + command);
}

using tessera::testing::TempDir;

// A passwordless key pair made by `minisign -G -W` in `folder`.
struct KeyPair {
    fs::path public_file;
    fs::path secret_file;

    static KeyPair generate(const fs::path& folder, const std::string& name) {
        KeyPair pair{folder / (name + ".pub"), folder / (name + ".key")};
        run("minisign -G -W -p '" + pair.public_file.string() + "' -s '" + pair.secret_file.string() + "'");
        return pair;
    }

    // The form of the build setting: Base64 of the whole public-key file.
    std::string configured() const { return base64::encode(read_file(public_file)); }

    // The text of a .minisig file for `file`; `legacy` makes an "Ed" signature, else prehashed "ED".
    std::string sign(const fs::path& file, bool legacy = false, const std::string& trusted_comment = "tessera test") const {
        const auto signature = file.string() + ".minisig";
        run("minisign -S " + std::string(legacy ? "-l " : "") + "-s '" + secret_file.string() + "' -m '" + file.string() +
            "' -x '" + signature + "' -t '" + trusted_comment + "'");
        return read_file(signature);
    }
};

}  // namespace tessera::updater::test
