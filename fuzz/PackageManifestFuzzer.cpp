// Manifests of resource packages (the signature is checked apart; this is the content reader).
#include "fuzz/FuzzSupport.h"
#include "platform/packages/PackageManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] { pkg::PackageManifest::Parse(bingo::fuzz::Bytes(data, size)); });
    return 0;
}
