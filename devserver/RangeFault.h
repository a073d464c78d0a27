#pragma once

#include <httplib.h>

namespace bingo::devserver {

// Servers that get byte ranges wrong, for the content folder's answers: one that ignores "Range"
// and sends the whole file, and one whose "Content-Range" names another first byte than the bytes
// it sends. Both act before the server library applies the range itself.
class RangeFault {
public:
    // The request is answered as if it had no "Range": the whole body, status 200. Call before the
    // answer is made.
    static void Ignore(const httplib::Request& request);
    // The one range asked for is cut out of the whole body and sent with status 206, but labelled as
    // starting one byte later. Call after the whole body is set; a request without one range is left
    // as it is.
    static void Mislabel(const httplib::Request& request, httplib::Response& response);

private:
    // The library keeps the parsed ranges in the request it hands to handlers as const; the object
    // itself is the server's own mutable one, so clearing them is sound.
    static void ForgetRanges(const httplib::Request& request);
};

}  // namespace bingo::devserver
