// UI templates, which may come from a downloaded resource package: read with the toolkit's own
// component kinds and with the shell's, as the login screens' templates are.
#include "fuzz/FuzzSupport.h"
#include "platform/ui/Template.h"
#include "ui/ShellComponentTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = bingo::fuzz::Text(data, size);
    bingo::fuzz::Expect([&] { engine::ui::Template::FromText(text, "fuzz"); });
    bingo::fuzz::Expect(
        [&] { engine::ui::Template::FromText(text, "fuzz", bingo::ShellComponentTypes::Get()); });
    return 0;
}
