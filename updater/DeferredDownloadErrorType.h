#pragma once

#include <cstdint>

namespace bingo {

// Why a sync of file sets stopped.
enum class DeferredDownloadErrorType : std::int32_t {
    None = 0,
    FileSetNotFound = 1,
    FileDownloadFailure = 2,
    FileSetDownloadFailure = 3,  // never reported
};

}  // namespace bingo
