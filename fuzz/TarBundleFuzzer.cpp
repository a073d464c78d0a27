// Bundles of a resource package: tar archives of asset files.
#include "fuzz/FuzzSupport.h"
#include "platform/packages/BundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] {
        const pkg::Bytes archive(data, data + size);
        const auto bundle = pkg::BundleArchive::Read(archive);
        bundle.Find("a.txt");
    });
    return 0;
}
