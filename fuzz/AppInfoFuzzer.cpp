// The app-info record kept on disk and shipped with the app.
#include "fuzz/FuzzSupport.h"
#include "updater/AppInfoManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] { bingo::AppInfoManifest::FromJson(bingo::fuzz::Text(data, size)); });
    return 0;
}
