/*
 * Reads the ELF header at the start of a package and compares it with constants fixed when this
 * program was built, stopping at the first mismatch. Nothing after the header is looked at.
 */
#include "updater/program_check.hpp"

#include <elf.h>

#include <cstring>

namespace tessera::updater {

namespace {

#if defined(__x86_64__)
constexpr Elf64_Half kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kMachine = EM_AARCH64;
#elif defined(__riscv)
constexpr Elf64_Half kMachine = EM_RISCV;
#else
#error "no ELF machine known for this architecture"
#endif
static_assert(sizeof(void*) == 8, "update packages are checked as 64-bit programs");

constexpr unsigned char kByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

}  // namespace

Result<void> check_runs_here(std::string_view package) {
    // The size test comes first because it keeps both this comparison and the header copy within
    // the package.
    if (package.size() < sizeof(Elf64_Ehdr) || std::memcmp(package.data(), ELFMAG, SELFMAG) != 0)
        return fail("the package is not a program (no ELF header)");
    Elf64_Ehdr header;
    // Copied because the view's bytes may not be aligned for an Elf64_Ehdr.
    std::memcpy(&header, package.data(), sizeof header);
    // Class and byte order go before the fields below, whose layout and multi-byte values depend
    // on them.
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != kByteOrder)
        return fail("the package is a program for another kind of machine");
    if (header.e_machine != kMachine) return fail("the package is a program for another processor");
    if (header.e_type != ET_EXEC && header.e_type != ET_DYN) return fail("the package is not an executable program");
    return {};
}

}  // namespace tessera::updater
