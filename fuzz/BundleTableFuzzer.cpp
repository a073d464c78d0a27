// The older bundle manager's table "file_list.x": bundle names and their dependencies.
#include "assets/bundle/ResManifest.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect(
        [&] { tessaro::assetbundlemanager::runtime::ResManifest::FromJson(bingo::fuzz::Text(data, size)); });
    return 0;
}
