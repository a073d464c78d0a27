#pragma once

#include <string>
#include <string_view>

#include "updater/AppUpdaterErrorType.h"

namespace bingo {

class ErrorTypeHelper {
public:
    // The fixed English text of an error; any value outside 1 to 17 gives the text of `Unknow`.
    static std::string GetErrorString(AppUpdaterErrorType type);
    // The enumerator's name ("DownloadFileFailure"), or its number when it has none.
    static std::string GetErrorName(AppUpdaterErrorType type);
};

}  // namespace bingo
