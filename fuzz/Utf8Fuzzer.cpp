// UTF-8 decoding, lenient (the UI's texts) and strict (files read as text).
#include <cstdlib>

#include "core/io/Utf8Encoding.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u32string decoded = engine::ui::Utf8::Decode(bingo::fuzz::Text(data, size));
    const std::string encoded = engine::ui::Utf8::Encode(decoded);
    if (engine::ui::Utf8::Decode(encoded) != decoded) std::abort();  // decoding what was encoded is stable
    bingo::fuzz::Expect([&] {
        const tessaro::core::io::Utf8Encoding strict;
        const std::string text = strict.GetString(bingo::fuzz::Bytes(data, size));
        if (strict.GetBytes(text) != std::vector<std::uint8_t>(data, data + size)) std::abort();
    });
    return 0;
}
