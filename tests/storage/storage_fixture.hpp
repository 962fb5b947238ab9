/*
 * Redirects the data folder through an environment variable and offers helpers to prepare and
 * inspect files there. The variable's guard is a fixture member, so it saves the old value before
 * SetUp and restores it after TearDown has removed the folder.
 */
#pragma once
// Every storage test gets its own XDG_DATA_HOME in a fresh temporary folder, so tests use real
// files and never touch the developer's data.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace tessera::testing {

// Guards nest: an inner one restores the value the outer one had set. The name is kept as a
// pointer, so it must outlive the guard; the old value is copied, because setenv may invalidate
// what getenv returned.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv() {
        // An unset variable differs from an empty one, so it is unset again.
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }
    void set(const std::string& value) const { ::setenv(name_, value.c_str(), 1); }
    void unset() const { ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tessera-storage-test-XXXXXX";
        // mkdtemp replaces the X characters in place, which is why pattern is a writable array.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        xdg_.set((root_ / "xdg").string());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path data_folder() const { return root_ / "xdg" / "Ombrel"; }
    std::filesystem::path app_json() const { return data_folder() / "data" / "app.json"; }
    std::filesystem::path secrets_json() const { return data_folder() / "data" / "secrets.json"; }

    static void write_file(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read_file(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static unsigned mode_of(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // Keeps the permission bits, including setuid, setgid and sticky, and drops the file type.
        return info.st_mode & 07777;
    }

private:
    ScopedEnv xdg_{"XDG_DATA_HOME"};
    std::filesystem::path root_;
};

}  // namespace tessera::testing
