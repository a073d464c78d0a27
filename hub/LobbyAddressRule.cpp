/*
 * Decides whether a URL may serve as a lobby address by taking it apart from the left: scheme,
 * then authority, then host. The first test that fails refuses the address. An https address needs
 * no more than a non-empty host, while plain http outside a developer build must also name a
 * loopback host.
 */
#include "hub/LobbyAddressRule.h"

#include <algorithm>
#include <string>

#include "core/InvariantText.h"

namespace bingo {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return InvariantText::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool HasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the unsigned step a UTF-8 byte of 0x80 or more could be a negative char and pass
        // the `<= 0x20` test.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

// The host of an authority "host[:port]" or "[v6]:port"; empty when there is none.
std::string_view HostOf(std::string_view authority) {
    // An IPv6 host contains colons itself, so it ends at the bracket. The brackets stay in the
    // result, as `IsLoopbackHost` compares with them: "[::1]:8080" gives "[::1]".
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

// 127.0.0.0/8 written as four decimal parts; a name such as "127.example" is not an address.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    std::string_view rest = host;
    while (true) {
        const std::string_view part = rest.substr(0, rest.find('.'));
        // The order matters: `std::stoi` throws on an empty or non-numeric part, so length and
        // digits are tested before it runs.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        if (++parts == 1 && part != "127") return false;
        // No dot is left, so this was the last part. A trailing dot does not end here:
        // "127.0.0.1." goes round once more with an empty part and is refused.
        if (part.size() == rest.size()) break;
        rest.remove_prefix(part.size() + 1);
    }
    return parts == 4;
}

}  // namespace

bool LobbyAddressRule::IsAllowed(std::string_view url, bool developerBuild) {
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kHttp = "http://";
    bool plain = false;
    std::string_view rest;
    if (StartsWithNoCase(url, kHttps)) {
        rest = url.substr(kHttps.size());
    } else if (StartsWithNoCase(url, kHttp)) {
        rest = url.substr(kHttp.size());
        plain = true;
    } else {
        return false;
    }
    if (HasSpaceOrControl(url)) return false;
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user-info part ("good.example@other.example") would hide where the packets really go.
    if (authority.find('@') != std::string_view::npos) return false;
    const std::string_view host = HostOf(authority);
    if (host.empty()) return false;
    return !plain || developerBuild || IsLoopbackHost(host);
}

bool LobbyAddressRule::IsLoopbackHost(std::string_view host) {
    const std::string lower = InvariantText::ToLower(host);
    return lower == "localhost" || lower == "[::1]" || IsLoopbackIpv4(lower);
}

}  // namespace bingo
