#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace pkg {

class PackageDownloader;

// The package system's foothold in the scene, on an object kept across scene loads: its operations
// run as routines here, and its downloaders are stepped here once per frame.
class PackageSystemDriver final : public engine::Component {
public:
    static constexpr const char* kObjectName = "[AssetPackageSystem]";

    void Add(PackageDownloader& downloader);
    void Remove(PackageDownloader& downloader);

protected:
    void OnUpdate() override;

private:
    std::vector<PackageDownloader*> downloaders_;
};

}  // namespace pkg
