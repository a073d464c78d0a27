// The server-configuration document: its rollout entries, whitelist and servers, read whole.
#include "fuzz/FuzzSupport.h"
#include "hub/Vantor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = bingo::fuzz::Text(data, size);
    bingo::fuzz::Expect([&] {
        bingo::Vantor document("1.2.3", "qp12x");
        document.Parse(text);
        document.InWhitelist("qp12x");
    });
    bingo::fuzz::Expect([&] { bingo::Vantor("1.2.3", "qp12x").SelectServer(text, "main"); });
    return 0;
}
