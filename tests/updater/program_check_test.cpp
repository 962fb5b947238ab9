/*
 * Tests two small guards of the updater: whether a downloaded package is a program this machine
 * can run, and which protocols a redirect may use. The first starts from the ELF header of the
 * running test binary, which is known to fit the machine, and changes one property at a time. The
 * second is a plain table of addresses and expected protocol lists.
 */
#include "updater/program_check.hpp"

#include <elf.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "updater/http_download.hpp"

namespace tessera::updater {
namespace {

// Only the 64 bytes of the ELF header are read, so the accepting checks below also show that the
// header alone decides.
std::string this_machines_program() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    std::string bytes(sizeof(Elf64_Ehdr), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Works on its own copy, so the original header serves for the next case. The size of Field
// decides how many bytes are overwritten, hence the casts at the calls: a plain int at e_machine,
// offset 18, would also overwrite the first two bytes of e_version.
template <class Field>
std::string with(std::string program, std::size_t offset, Field value) {
    std::memcpy(program.data() + offset, &value, sizeof value);
    return program;
}

TEST(ProgramCheck, AcceptsOnlyAnExecutableForThisMachine) {
    const std::string program = this_machines_program();
    // The unchanged header must pass first, otherwise the refusals below would prove nothing about
    // the changed field.
    ASSERT_TRUE(check_runs_here(program));
    // The 20-byte piece still begins with the ELF magic but is shorter than a header, and it gets
    // the same message as a file without the magic.
    const std::pair<std::string, std::string> refused[] = {
        {"#!/bin/sh\necho new\n", "the package is not a program (no ELF header)"},
        {program.substr(0, 20), "the package is not a program (no ELF header)"},
        {"MZ" + program.substr(2), "the package is not a program (no ELF header)"},
        {with(program, EI_CLASS, static_cast<unsigned char>(ELFCLASS32)), "the package is a program for another kind of machine"},
        {with(program, EI_DATA, static_cast<unsigned char>(ELFDATA2MSB)), "the package is a program for another kind of machine"},
        {with(program, offsetof(Elf64_Ehdr, e_machine), static_cast<Elf64_Half>(EM_ARM)), "the package is a program for another processor"},
        {with(program, offsetof(Elf64_Ehdr, e_machine), static_cast<Elf64_Half>(EM_386)), "the package is a program for another processor"},
        {with(program, offsetof(Elf64_Ehdr, e_type), static_cast<Elf64_Half>(ET_REL)), "the package is not an executable program"},
        {with(program, offsetof(Elf64_Ehdr, e_type), static_cast<Elf64_Half>(ET_CORE)), "the package is not an executable program"},
    };
    for (const auto& [package, reason] : refused) {
        auto checked = check_runs_here(package);
        ASSERT_FALSE(checked) << reason;
        EXPECT_EQ(checked.error(), reason);
    }
    // Both types must pass: ET_EXEC is a program linked for a fixed address, ET_DYN is what
    // position-independent executables carry.
    EXPECT_TRUE(check_runs_here(with(program, offsetof(Elf64_Ehdr, e_type), static_cast<Elf64_Half>(ET_EXEC))));
    EXPECT_TRUE(check_runs_here(with(program, offsetof(Elf64_Ehdr, e_type), static_cast<Elf64_Half>(ET_DYN))));
}

TEST(RedirectProtocols, AnHttpsAddressNeverRedirectsToPlainHttp) {
    // The scheme is matched without regard to case, and only as a whole: "httpsx" starts with the
    // same letters but keeps the full list. An address that is already plain http keeps it too.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"https://releases.example/latest.json", "http,https", "https"},
        {"HTTPS://releases.example/latest.json", "http,https", "https"},
        {"http://127.0.0.1:47831/latest.json", "http,https", "http,https"},
        {"file:///tmp/latest.json", "file", "file"},
        {"httpsx", "http,https", "http,https"},
    };
    for (const auto& [url, allowed, redirects] : cases) EXPECT_EQ(redirect_protocols(url, allowed), redirects) << url;
}

}  // namespace
}  // namespace tessera::updater
