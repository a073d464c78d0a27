#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/packages/AssetPackage.h"
#include "platform/packages/BundleDownloadEntry.h"
#include "platform/packages/FetchTransport.h"
#include "platform/packages/PackageDownloader.h"

namespace pkg {

// The asset-package system: named packages of asset bundles, found by name, one of them the default.
// Initialised once at start-up, on the running engine, before any package is touched; its packages
// live as long as that engine. Main thread only.
class AssetPackageSystem {
public:
    static constexpr int kPatchDownloaderTimeoutSeconds = 60;

    // Fetches go through `transport`, or through the engine's web layer when none is given.
    static void Initialize(std::unique_ptr<FetchTransport> transport = nullptr);
    static bool IsInitialized();

    // None when no package has that name.
    static AssetPackage* FindPackage(std::string_view packageName);
    // A new, uninitialised package; throws std::logic_error when the name is taken.
    static AssetPackage& CreatePackage(const std::string& packageName);
    // Throws std::out_of_range when no package has that name.
    static AssetPackage& GetPackage(std::string_view packageName);
    static void SetDefaultPackage(AssetPackage& package);
    // None until one is set.
    static AssetPackage* GetDefaultPackage();

    // A downloader over exactly `downloadList`, not started; requests time out after 60 s. A missing
    // list is a `NullReferenceError`.
    static std::unique_ptr<PackageDownloader> CreatePatchDownloader(
        std::shared_ptr<const DownloadList> downloadList, int downloadingMaxNumber, int failedTryAgain);

    // Drops the running engine's packages and transport, and the process-wide records (tests start
    // from a clean state).
    static void ResetForTesting();

    // --- For the parts of the package system -----------------------------------------------------
    static FetchTransport& Transport();
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void RegisterDownloader(PackageDownloader& downloader);
    static void UnregisterDownloader(PackageDownloader& downloader);

private:
    class Service;
    static Service* CurrentService();
    static Service& InitializedService();
};

}  // namespace pkg
