// Version manifests: one JSON object of "name#size#hash" entries; what reads must write back the same,
// and what the quick reader reads, the strict reader must read alike.
#include <cstdlib>
#include <exception>
#include <optional>

#include "fuzz/FuzzSupport.h"
#include "updater/VersionManifestParser.h"
#include "updater/VersionManifestQuickReader.h"
#include "updater/VersionManifestStrictReader.h"

namespace {

void ExpectReadersAgree(std::string_view text) {
    const std::optional<bingo::VersionManifest> quick = bingo::VersionManifestQuickReader::TryRead(text);
    if (!quick) return;
    try {
        const bingo::VersionManifest strict = bingo::VersionManifestStrictReader::Read(text);
        if (bingo::VersionManifestParser::Serialize(*quick) ==
            bingo::VersionManifestParser::Serialize(strict))
            return;
    } catch (const std::exception&) {
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] {
        ExpectReadersAgree(bingo::fuzz::Text(data, size));
        const bingo::VersionManifest manifest =
            bingo::VersionManifestParser::Parse(bingo::fuzz::Text(data, size), "");
        const std::string written = bingo::VersionManifestParser::Serialize(manifest);
        const bingo::VersionManifest again = bingo::VersionManifestParser::Parse(written, "");
        if (bingo::VersionManifestParser::Serialize(again) != written) std::abort();
    });
    return 0;
}
