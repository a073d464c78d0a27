/*
 * Imitates wrong range handling by clearing the parsed ranges, which leaves the library nothing to
 * apply. `Ignore` does only that; `Mislabel` first cuts the body itself, so after `Ignore` it
 * finds no range and does nothing.
 */
#include "devserver/RangeFault.h"

#include <algorithm>
#include <string>

namespace bingo::devserver {

void RangeFault::ForgetRanges(const httplib::Request& request) {
    const_cast<httplib::Request&>(request).ranges.clear();
}

void RangeFault::Ignore(const httplib::Request& request) { ForgetRanges(request); }

void RangeFault::Mislabel(const httplib::Request& request, httplib::Response& response) {
    if (request.ranges.size() != 1 || response.body.empty()) return;
    const auto size = static_cast<long long>(response.body.size());
    const auto [asked, askedLast] = request.ranges.front();
    // "bytes=-N" asks for the last N bytes; an open or too large end stops at the last byte.
    const long long first = asked < 0 ? std::max(0LL, size - askedLast) : static_cast<long long>(asked);
    // For a body of 10 bytes, "bytes=-4" gives 6 to 9, and both "bytes=2-" and "bytes=2-50" give 2
    // to 9.
    const long long last = asked < 0 || askedLast < 0 ? size - 1 : std::min<long long>(askedLast, size - 1);
    if (first > last) return;
    // Without this the library would cut the already shortened body again.
    ForgetRanges(request);
    response.body =
        response.body.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
    response.status = 206;
    // Asked for 2-5 of 10 bytes, the answer holds bytes 2 to 5 but says "bytes 3-6/10".
    response.set_header("Content-Range", "bytes " + std::to_string(first + 1) + "-" +
                                             std::to_string(last + 1) + "/" + std::to_string(size));
}

}  // namespace bingo::devserver
