// The texts the maker's SDK calls back with, and the readers of their keys.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "sdk/TQCallback.h"
#include "sdk/TQJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::QuietEngine();  // the readers log what they refuse
    const std::string text(bingo::fuzz::Text(data, size));
    bingo::fuzz::Expect([&] { tessaro::TQJson::Parse(text); });
    std::string error;
    const auto callback = tessaro::TQCallback::Parse(text, &error);
    if (!callback) return 0;
    for (const char* key : {"error", "session", "code", "result", "msg", "data"}) {
        bingo::fuzz::Expect([&] { callback->GetText(key); });
        bingo::fuzz::Expect([&] { callback->GetInt(key); });
        bingo::fuzz::Expect([&] { callback->GetBool(key); });
    }
    bingo::fuzz::Expect([&] { callback->GetError(); });
    bingo::fuzz::Expect([&] { callback->GetSession(); });
    return 0;
}
