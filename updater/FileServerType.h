#pragma once

#include <cstdint>

namespace bingo {

// The download sources, in the order the document downloader asks them.
enum class FileServerType : std::int32_t {
    CDN = 0,
    CDN2 = 1,
    OSS = 2,
    SERVER = 3,
};

}  // namespace bingo
