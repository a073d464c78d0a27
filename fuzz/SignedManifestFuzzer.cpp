// A package manifest with its signature, as a package is brought up to date. Lines: the signature,
// the public key, the package name, the version asked for (empty: any), then the manifest's bytes.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/packages/Hex.h"
#include "platform/packages/PackageManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = bingo::fuzz::Fields(bingo::fuzz::Text(data, size), 5);
    if (!fields[4]) return 0;
    const std::string_view signature = *fields[0];
    if (const auto bytes = pkg::Hex::Decode(signature)) {
        if (pkg::Hex::Decode(pkg::Hex::Encode(*bytes)) != bytes) std::abort();
    }
    const std::optional<std::string_view> version =
        fields[3]->empty() ? std::nullopt : std::optional<std::string_view>(fields[3]);
    const auto manifest =
        bingo::fuzz::Bytes(reinterpret_cast<const std::uint8_t*>(fields[4]->data()), fields[4]->size());
    bingo::fuzz::Expect(
        [&] { pkg::PackageManifest::ParseSigned(manifest, signature, *fields[1], *fields[2], version); });
    return 0;
}
