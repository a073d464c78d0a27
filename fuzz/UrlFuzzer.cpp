// Addresses from outside: every URL the web layer is asked to fetch, and the lobby addresses that a
// server-configuration document names.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "hub/LobbyAddressRule.h"
#include "platform/web/RequestTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url = bingo::fuzz::Text(data, size);
    bingo::fuzz::Expect([&] {
        const web::RequestTarget target = web::RequestTarget::Parse(url);
        (void)target.LocalPath().string();
    });
    const bool released = bingo::LobbyAddressRule::IsAllowed(url, false);
    const bool developer = bingo::LobbyAddressRule::IsAllowed(url, true);
    if (released && !developer) std::abort();  // a developer build only widens the rule
    return 0;
}
