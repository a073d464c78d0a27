// Version texts "major.minor.patch" from manifests and the app-info record.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "updater/Version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(bingo::fuzz::Text(data, size));
    bingo::fuzz::Expect([&] {
        bingo::Version version(text);
        version.CompareTo(bingo::Version("1.2.3"));
        version.IncrementOneForPatch();
        bingo::Version(version.GetVersionString());  // what was made reads back
    });
    return 0;
}
