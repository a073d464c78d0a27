#pragma once

#include <string>
#include <string_view>

namespace bingo {

class UrlText {
public:
    // Every byte outside the unreserved set of RFC 3986 (letters, digits, "-", ".", "_", "~") written
    // as "%XX", so that a value taken from a remote answer can never change the path or the query of
    // the URL it is put into. Ordinary ids and versions come out unchanged.
    static std::string PercentEncode(std::string_view value);
};

}  // namespace bingo
