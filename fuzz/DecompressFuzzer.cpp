// Gzip and bzip2 files, decompressed under a small output limit: the first byte picks the format.
#include "core/FileCompression.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto format =
        (data[0] & 1) != 0 ? bingo::FileCompression::Format::Bzip2 : bingo::FileCompression::Format::Gzip;
    const auto source = bingo::fuzz::WriteScratchFile("packed", bingo::fuzz::Bytes(data + 1, size - 1));
    bingo::fuzz::Expect([&] {
        bingo::FileCompression::Decompress(source, bingo::fuzz::ScratchFolder() / "unpacked", format,
                                           4U << 20);
    });
    return 0;
}
