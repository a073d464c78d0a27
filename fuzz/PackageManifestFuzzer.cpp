// Manifests of resource packages (the signature is checked apart; this is the content reader). What
// the quick reader reads, the strict reader must read alike, down to the text of a content error.
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/packages/PackageError.h"
#include "platform/packages/PackageManifest.h"
#include "platform/packages/PackageManifestQuickReader.h"
#include "platform/packages/PackageManifestStrictReader.h"

namespace {

// The manifest written back, or the error's text; none when the quick reader declines.
template <class Read>
std::optional<std::string> Outcome(Read read) {
    try {
        const std::optional<pkg::PackageManifest> manifest = read();
        return manifest ? std::optional(manifest->ToJson()) : std::nullopt;
    } catch (const pkg::PackageError& error) {
        return std::string("error: ") + error.what();
    }
}

void ExpectReadersAgree(std::span<const std::uint8_t> text) {
    const std::optional<std::string> quick =
        Outcome([&] { return pkg::PackageManifestQuickReader::TryRead(text); });
    if (!quick) return;
    if (quick != Outcome([&] { return std::optional(pkg::PackageManifestStrictReader::Read(text)); }))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] {
        ExpectReadersAgree(bingo::fuzz::Bytes(data, size));
        pkg::PackageManifest::Parse(bingo::fuzz::Bytes(data, size));
    });
    return 0;
}
