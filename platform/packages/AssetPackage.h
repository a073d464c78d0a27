#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/packages/AssetHandle.h"
#include "platform/packages/AssetInfo.h"
#include "platform/packages/AssetType.h"
#include "platform/packages/AsyncOperation.h"
#include "platform/packages/BundleArchive.h"
#include "platform/packages/BundleCache.h"
#include "platform/packages/BundleDownloadEntry.h"
#include "platform/packages/HostPlayModeParameters.h"
#include "platform/packages/PackageManifest.h"
#include "platform/packages/RawFileHandle.h"

namespace pkg {

enum class EPlayMode { None, HostPlayMode };

// A named package of asset bundles. In host play mode its content comes from bundles shipped in the
// app, then from its cache, then from its main and fallback server roots. Its active manifest, signed
// by the holder of the configured key, says which bundles exist and what each holds.
//
// Below a server root a package publishes:
//   <package>.version                the version that root serves (a root above the version folders)
//   <package>_<version>.json(.sig)   the manifest of a version and its Ed25519 signature (hexadecimal)
//   <bundle file>                    the bundles, as the manifest names them
class AssetPackage {
public:
    struct Key {
    private:
        friend class AssetPackageSystem;
        Key() = default;
    };
    AssetPackage(Key, std::string packageName);
    // Destroys the loaders still open: their handles then answer null.
    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    // The location passed to the last synchronous load with an asset-type argument, in any package.
    static std::string LastLoadAssetFromPackPath;

    const std::string& PackageName() const { return packageName_; }
    EOperationStatus InitializeStatus() const { return initializeStatus_; }
    EPlayMode PlayMode() const { return playMode_; }
    const std::string& MainHostServer() const { return host_.defaultHostServer; }
    const std::string& FallbackHostServer() const { return host_.fallbackHostServer; }

    // Reads the manifest in use from the cache, or else the version and manifest that the roots serve.
    // Refused (a failed operation) while initialised or initialising; a failed one can be run again.
    std::shared_ptr<AsyncOperation> InitializeAsync(HostPlayModeParameters parameters);
    // The active manifest's version; empty without one.
    std::string GetPackageVersion() const;
    // Makes that version's manifest the active one, from the cache or else from the current roots.
    std::shared_ptr<AsyncOperation> UpdatePackageManifestAsync(const std::string& packageVersion,
                                                               int timeoutSeconds = 60);
    // In host play mode: logs and replaces both roots; every later URL is built from them.
    void SetHostServer(std::string mainServer, std::string fallbackServer);

    // In host play mode, a new list of the active manifest's bundles that are neither cached nor shipped
    // and carry one of the tags or no tag at all; otherwise the package's one shared empty list.
    std::shared_ptr<const DownloadList> GetDownloadListByTags(const std::vector<std::string>& tags) const;
    // The assets of the bundles that carry any of the tags; none without an active manifest.
    std::optional<std::vector<AssetInfo>> GetAssetInfos(const std::vector<std::string>& tags) const;
    // Its bundle is neither cached nor shipped.
    bool IsNeedDownloadFromRemote(const AssetInfo& info) const;

    // The asset is loaded when the call returns (its bundle fetched first if need be, within the
    // request time-out and retries); records the location as the last one loaded.
    AssetHandle LoadAssetSync(const std::string& location, const AssetType& type);
    // The same without recording the location.
    template <LoadableAsset T>
    AssetHandle LoadAssetSync(const std::string& location) {
        return LoadAsset(location, AssetType::Of<T>());
    }
    RawFileHandle LoadRawFileSync(const std::string& location);
    bool CheckLocationValid(const std::string& location) const;
    // Destroys the loaders that no handle holds, and the bundles that no loader needs.
    void UnloadUnusedAssets();

    // Logs a bundle fetch about to start, unless the bundle is cached or already on its way.
    static void AnnounceFetch(const BundleDownloadEntry& entry);

    // Clears the last-location record.
    static void ResetForTesting();

private:
    struct FetchOutcome {
        std::optional<Bytes> body;
        std::string error;
    };
    // `manifest` is null on failure, with `error` set.
    struct ManifestOutcome {
        std::shared_ptr<const PackageManifest> manifest;
        std::string error;
    };
    struct LoadedAsset {
        std::shared_ptr<AssetProvider> provider;
        std::string bundleName;
    };

    std::optional<std::string> RefuseInitialization(const HostPlayModeParameters& parameters) const;
    engine::Routine InitializeRoutine(std::shared_ptr<AsyncOperation> operation);
    engine::Routine UpdateManifestRoutine(std::shared_ptr<AsyncOperation> operation, std::string version,
                                          int timeoutSeconds);
    // The version and manifest that a root serves.
    engine::Task<ManifestOutcome> FetchServedManifest(std::string root);
    engine::Task<ManifestOutcome> FetchManifest(std::string root, std::string version, int timeoutSeconds);
    static engine::Task<FetchOutcome> FetchFile(std::string url, int timeoutSeconds);

    std::shared_ptr<const PackageManifest> ReadCachedManifest(const std::string& version) const;
    void Activate(std::shared_ptr<const PackageManifest> manifest);
    bool IsShipped(const PackageManifest::Bundle& bundle) const;
    BundleDownloadEntry MakeEntry(const PackageManifest::Bundle& bundle) const;

    AssetHandle LoadAsset(const std::string& location, const AssetType& type);
    // `manifest` is held for the whole load: a fetch may activate another one meanwhile.
    std::shared_ptr<const Bytes> LoadFile(std::shared_ptr<const PackageManifest> manifest,
                                          const std::string& location, std::string& error);
    std::shared_ptr<const BundleArchive> OpenBundle(const PackageManifest& manifest,
                                                    const PackageManifest::Bundle& bundle,
                                                    std::string& error);
    std::optional<Bytes> ReadShipped(const PackageManifest::Bundle& bundle) const;
    std::optional<Bytes> FetchForSyncLoad(const PackageManifest::Bundle& bundle, std::string& error);

    std::string packageName_;
    EPlayMode playMode_ = EPlayMode::None;
    EOperationStatus initializeStatus_ = EOperationStatus::None;
    bool updatingManifest_ = false;
    HostPlayModeParameters host_;
    std::shared_ptr<BundleCache> cache_;
    std::shared_ptr<const PackageManifest> manifest_;
    std::map<std::string, std::shared_ptr<const BundleArchive>, std::less<>> bundles_;
    std::map<std::string, LoadedAsset, std::less<>> assets_;  // by location and type name
    std::vector<std::shared_ptr<AssetProvider>> retired_;     // loaders of an earlier manifest still held
    const std::shared_ptr<const DownloadList> emptyList_;
};

}  // namespace pkg
