// UI templates, which may come from a downloaded resource package.
#include "fuzz/FuzzSupport.h"
#include "platform/ui/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::Expect([&] { engine::ui::Template::FromText(bingo::fuzz::Text(data, size), "fuzz"); });
    return 0;
}
