// The deferred downloader's file-set lists (the shipped target list and the local record) and its
// settings; a list that reads must write back to text that reads the same.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "updater/DeferredDownloadConfig.h"
#include "updater/DeferredDownloadFileListConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = bingo::fuzz::Text(data, size);
    bingo::fuzz::Expect([&] {
        const auto list = bingo::DeferredDownloadFileListConfig::FromJson(text);
        const std::string written = list.ToJson();
        if (bingo::DeferredDownloadFileListConfig::FromJson(written).ToJson() != written) std::abort();
    });
    bingo::fuzz::Expect([&] { bingo::DeferredDownloadConfig::FromJson(text); });
    return 0;
}
