// Files of the scrambled store: header, length and scrambled content, read from disk.
#include "core/io/File.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = bingo::fuzz::WriteScratchFile("stored.x", bingo::fuzz::Bytes(data, size));
    bingo::fuzz::Expect([&] { tessaro::core::io::File::ReadAllBytes(file); });
    return 0;
}
