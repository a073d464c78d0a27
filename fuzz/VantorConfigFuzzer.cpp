// The updater's reading of the server-configuration document, and each server's test of the app
// version against its version range.
#include "fuzz/FuzzSupport.h"
#include "updater/VantorConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] {
        const bingo::VantorConfig config = bingo::VantorConfig::ReadFromJson(bingo::fuzz::Text(data, size));
        for (const bingo::VantorConfig::Server& server : config.ServersData.Servers)
            bingo::fuzz::Expect([&] { server.CanBeUseForVersion("1.2.3"); });
    });
    return 0;
}
