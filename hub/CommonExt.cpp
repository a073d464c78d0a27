#include "hub/CommonExt.h"

#include <algorithm>
#include <cctype>

namespace bingo {

bool CommonExt::IsTrimNotNullAndEmpty(std::string_view selfStr) {
    return std::any_of(selfStr.begin(), selfStr.end(), [](unsigned char c) { return std::isspace(c) == 0; });
}

}  // namespace bingo
