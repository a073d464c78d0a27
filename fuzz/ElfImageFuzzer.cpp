// The check of a game module's bytes before the dynamic linker maps them.
#include "fuzz/FuzzSupport.h"
#include "platform/hotupdate/ElfImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hotupdate::ElfImage::Check(bingo::fuzz::Bytes(data, size));
    return 0;
}
