#pragma once

#include <cstdint>
#include <string>

namespace bingo {

// How far the file set being downloaded has come: files and bytes of the set, and the file in
// progress.
class ProgressData {
public:
    std::string FileSetName;
    std::int32_t CurrentDownloadedFileCount = 0;
    std::int32_t TotalDownloadFileCount = 0;
    std::uint64_t CurrentDownloadingFileSize = 0;
    float CurrentDownloadingFileProgress = 0.0f;  // 0 to 1
    std::uint64_t CurrentDownloadedFileSize = 0;  // bytes of the set's finished files
    std::uint64_t TotalDownloadSize = 0;

    // Finished bytes over the set's bytes; 0 for a set of no bytes.
    float Progress() const {
        if (TotalDownloadSize == 0) return 0.0f;
        return static_cast<float>(static_cast<double>(CurrentDownloadedFileSize) /
                                  static_cast<double>(TotalDownloadSize));
    }
    void Clear() { *this = ProgressData(); }
};

}  // namespace bingo
