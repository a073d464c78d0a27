#include "platform/packages/PackageSystemDriver.h"

#include <algorithm>

#include "platform/packages/PackageDownloader.h"

namespace pkg {

void PackageSystemDriver::Add(PackageDownloader& downloader) {
    if (std::find(downloaders_.begin(), downloaders_.end(), &downloader) == downloaders_.end()) {
        downloaders_.push_back(&downloader);
    }
}

void PackageSystemDriver::Remove(PackageDownloader& downloader) { std::erase(downloaders_, &downloader); }

void PackageSystemDriver::OnUpdate() {
    // A downloader's callbacks may start or destroy downloaders: step a snapshot, skipping those gone.
    const std::vector<PackageDownloader*> snapshot = downloaders_;
    for (PackageDownloader* downloader : snapshot) {
        if (std::find(downloaders_.begin(), downloaders_.end(), downloader) != downloaders_.end()) {
            downloader->Update();
        }
    }
}

}  // namespace pkg
