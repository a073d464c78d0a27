// Zlib streams that the game module hands the shell to inflate, under a small output limit.
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "hub/ZipUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] {
        try {
            bingo::ZipUtility::Decompress(bingo::fuzz::Bytes(data, size), 0, size, 4U << 20);
        } catch (const std::length_error&) {
            // the limit, reported as it should be
        }
    });
    return 0;
}
