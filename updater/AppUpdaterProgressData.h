#pragma once

#include <cstdint>

#include "updater/UpdateResourceType.h"

namespace bingo {

// The updater's progress as the host reads it.
class AppUpdaterProgressData {
public:
    // Resetting is the context's work (`AppUpdaterContext::Clear`).
    void Clear() {}

    UpdateResourceType CurrentUpdateResourceType = UpdateResourceType::UnKnow;
    float Progress = 0.0F;                     // bytes received / TotalDownloadSize; 1 when completed
    std::uint64_t TotalDownloadFileCount = 0;  // summed over the groups
    std::uint64_t TotalDownloadSize = 0;       // by the manifests' sizes, summed over the groups
    std::uint64_t CurrentDownloadingFileSize = 0;
    std::uint64_t CurrentDownloadFileCount = 0;  // files written
    std::uint64_t CurrentDownloadSize = 0;       // bytes received
    float CurrentDownloadFileTotalTime = 0.0F;   // unscaled seconds spent in the download step
};

}  // namespace bingo
