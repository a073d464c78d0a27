/*
 * Reads a 64-bit ELF file's headers and returns a message for the first test that fails, or none
 * when all pass. The order matters: the size test must come before the header is copied, and the
 * program header table must be known to lie inside the bytes before its segments are read.
 */
#include "platform/hotupdate/ElfImage.h"

#include <cstring>

#include <elf.h>

namespace hotupdate {

namespace {

#if defined(__x86_64__)
constexpr Elf64_Half kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kMachine = EM_AARCH64;
#else
#error "add this machine's ELF machine code"
#endif

// [offset, offset + count * size) lies inside `total`, without overflow.
bool Inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t total) {
    if (offset > total) return false;
    // Dividing the room left avoids overflow in count * size: with offset 64, size 56 and total
    // 200, 136 / 56 gives 2, so a count of 3 is refused.
    if (size != 0 && count > (total - offset) / size) return false;
    return true;
}

}  // namespace

std::optional<std::string> ElfImage::Check(std::span<const std::uint8_t> bytes) {
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
        return "the bytes are not a shared library";
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_machine != kMachine) {
        return "the library is built for another machine";
    }
    if (header.e_type != ET_DYN) return "the file is not a shared library";
    const std::uint64_t total = bytes.size();
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 ||
        !Inside(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), total)) {
        return "the library's program headers lie outside its bytes";
    }
    for (Elf64_Half i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        // Copied out because the byte buffer need not be aligned for the struct.
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (!Inside(segment.p_offset, 1, segment.p_filesz, total)) {
            return "the library is cut short: segment " + std::to_string(i) + " ends after its bytes";
        }
    }
    // A count of zero passes without a look at the offset or entry size.
    if (header.e_shnum != 0 && (header.e_shentsize != sizeof(Elf64_Shdr) ||
                                !Inside(header.e_shoff, header.e_shnum, sizeof(Elf64_Shdr), total))) {
        return "the library's section headers lie outside its bytes";
    }
    return std::nullopt;
}

}  // namespace hotupdate
