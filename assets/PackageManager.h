#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "assets/PackageSettings.h"
#include "core/Tracked.h"
#include "platform/engine/Routine.h"
#include "platform/packages/AssetHandle.h"
#include "platform/packages/AssetPackage.h"
#include "platform/packages/AsyncOperation.h"
#include "platform/packages/IQueryServices.h"
#include "platform/packages/PackageDownloader.h"
#include "platform/packages/RawFileHandle.h"

namespace bingo {

// The shell's one resource-package service (`GameEntity::PackageManager`). It keeps the packages
// "ConfPkg" (configuration) and "ResPkg" (resources, window templates, the game module; the default
// package), brings them to the versions the chosen server configuration names, answers which bundle
// files ship inside the app, loads assets for the shell and reports slow loads, and lists and
// downloads what carries given tags. Its routines report only through bus events (success) and
// message boards (failure), and it registers the retries of its boards when it is made. Main
// thread only.
class PackageManager final : public pkg::IQueryServices, public Tracked {
public:
    static constexpr std::string_view ConfPkgName = "ConfPkg";
    static constexpr std::string_view ResPkgName = "ResPkg";
    static constexpr int numPkg = 2;
    static constexpr float anrThreshold = 5.0F;
    static constexpr int kManifestTimeoutSeconds = 30;

    explicit PackageManager(PackageSettings settings);
    // With the built-in settings.
    PackageManager();
    PackageManager(const PackageManager&) = delete;
    PackageManager& operator=(const PackageManager&) = delete;

    bool NeedUpdateConf() const { return needUpdateConf_; }
    void SetNeedUpdateConf(bool value) { needUpdateConf_ = value; }

    // Builds both roots and reads the built-in bundle list; routes the package system's lines to BLog.
    void Init();
    engine::Routine InitPackages();
    bool NeedUpdatePackages();
    engine::Routine UpdatePackages();
    engine::Routine LateUpdateConfPackage();
    void CheckConfUpdate(int version);

    // Synchronous loads; one that takes `anrThreshold` seconds or more is reported as "potential_anr".
    // Package names other than "ConfPkg" and "ResPkg", and any use before `InitPackages` succeeded,
    // are std::out_of_range.
    pkg::AssetHandle LoadAssetSync(const std::string& packageName, const std::string& location,
                                   const pkg::AssetType& type);
    // Shares ownership of the asset, so it stays valid while the caller holds it; null when it could
    // not be loaded.
    template <pkg::LoadableAsset T>
    std::shared_ptr<T> LoadAssetSync(const std::string& packageName, const std::string& location) {
        pkg::AssetHandle handle = TimedLoad(packageName, location, [&location](pkg::AssetPackage& package) {
            return package.LoadAssetSync<T>(location);
        });
        std::shared_ptr<T> asset = handle.GetAssetObject<T>();
        handle.Release();
        return asset;
    }
    pkg::RawFileHandle LoadRawFileSync(const std::string& packageName, const std::string& location);
    bool CheckLocationValid(const std::string& packageName, const std::string& location);
    void UnloadUnusedAssets(const std::string& packageName);

    // "ResPkg" first; "ConfPkg" only when "ResPkg" needs nothing.
    bool NeedDownload(const std::vector<std::string>& identifier);
    bool NeedDownload(const std::string& packageName, const std::vector<std::string>& identifier);
    // A downloader, not started, over what "ResPkg" and then "ConfPkg" list for the tags.
    std::unique_ptr<pkg::PackageDownloader> CreatePatchDownloader(const std::vector<std::string>& tags,
                                                                  int downloadingMaxNumber,
                                                                  int failedTryAgain);

    bool QueryStreamingAssets(const std::string& filename) override;
    // The version the server configuration names: `ConfVersion` for "ConfPkg", `ResVersion` for any
    // other name; 0 while there is no server configuration.
    int GetPackageVersion(const std::string& packageName);
    static std::string FormatServer(const std::string& host, const std::string& packageName,
                                    const std::string& version);

    // "ConfPkg" 0, "ResPkg" 1, anything else -1; and back ("" for any other index).
    static int IndexOf(std::string_view packageName);
    static std::string NameOf(int index);

    const std::string& MainHost() const { return mainHost_; }
    const std::string& OtherHost() const { return otherHost_; }
    const std::shared_ptr<pkg::AsyncOperation>& LastOperation() const { return lastOp_; }

private:
    using Load = std::function<pkg::AssetHandle(pkg::AssetPackage&)>;

    // The board buttons that run `InitPackages`, `UpdatePackages` and `LateUpdateConfPackage` again.
    void RegisterRetries();

    // Each routine judges the operation it started itself: another routine may start one meanwhile.
    // Finds or creates the package and makes it the default one when asked.
    pkg::AssetPackage& PreparePackage(const std::string& packageName, bool isDefault);
    // An initialised package (a retry after the other one failed) counts as initialised at once.
    std::shared_ptr<pkg::AsyncOperation> StartInitialization(pkg::AssetPackage& package);
    // Points the package at the version the server configuration names and starts its manifest update.
    std::shared_ptr<pkg::AsyncOperation> StartManifestUpdate(const std::string& packageName);
    static bool Succeeded(const pkg::AsyncOperation& operation) {
        return operation.Status() == pkg::EOperationStatus::Succeed;
    }
    bool NeedUpdatePackage(const std::string& packageName);
    void PointAtVersion(pkg::AssetPackage& package, const std::string& version);
    void ReadBuiltinBundleList();
    // The package behind a name, through `_packages`.
    pkg::AssetPackage& Package(std::string_view packageName) const;
    pkg::AssetHandle TimedLoad(const std::string& packageName, const std::string& location, const Load& load);
    void ReportPotentialAnr(const std::string& packageName, const std::string& location);

    PackageSettings settings_;
    bool needUpdateConf_ = false;
    std::string mainHost_;
    std::string otherHost_;
    std::set<std::string> buildinBundles_;
    std::shared_ptr<pkg::AsyncOperation> lastOp_;
    std::vector<pkg::AssetPackage*> packages_;
};

}  // namespace bingo
