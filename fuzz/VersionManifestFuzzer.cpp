// Version manifests: one JSON object of "name#size#hash" entries; what reads must write back the same.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "updater/VersionManifestParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] {
        const bingo::VersionManifest manifest =
            bingo::VersionManifestParser::Parse(bingo::fuzz::Text(data, size), "");
        const std::string written = bingo::VersionManifestParser::Serialize(manifest);
        const bingo::VersionManifest again = bingo::VersionManifestParser::Parse(written, "");
        if (bingo::VersionManifestParser::Serialize(again) != written) std::abort();
    });
    return 0;
}
