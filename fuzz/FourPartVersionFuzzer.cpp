// App and resource versions of the server-configuration document (two to four parts); a version that
// reads writes back to a text that reads the same.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "hub/FourPartVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] {
        const bingo::FourPartVersion version = bingo::FourPartVersion::Parse(bingo::fuzz::Text(data, size));
        if (bingo::FourPartVersion::Parse(version.ToString()) != version) std::abort();
    });
    return 0;
}
