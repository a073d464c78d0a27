/*
 * Runs one package of assets: it brings a signed manifest into use, then serves loads, tag queries
 * and download lists from it. A manifest comes from the cache or from two server roots, and
 * activating one drops the open bundles and the index of loaded assets. A load goes from location
 * to manifest entry to bundle to file to asset, taking the bundle from the shipped files, the
 * cache or a blocking fetch. Initialisation has to succeed before a manifest update is accepted.
 * Fetches can run callbacks that change the manifest, so loads hold on to the one they started
 * with.
 */
#include "platform/packages/AssetPackage.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/FileStore.h"
#include "platform/packages/Integrity.h"
#include "platform/packages/NameRules.h"
#include "platform/packages/PackageDiagnostics.h"
#include "platform/packages/PackageError.h"

namespace pkg {

// A static, so packages share it: a load in one replaces what another wrote. `LoadAssetSync`
// writes it and the fetch reports read it.
std::string AssetPackage::LastLoadAssetFromPackPath;

namespace {

// For a package "Main" at version "1.2" the roots serve "Main.version" and "Main_1.2.json", the
// latter with its signature in "Main_1.2.json.sig".
std::string VersionFileName(const std::string& packageName) { return packageName + ".version"; }
std::string ManifestFileName(const std::string& packageName, const std::string& version) {
    return packageName + "_" + version + ".json";
}

// The type is part of the key, so one location loaded as two types gives two providers. The line
// break keeps location and type name apart.
std::string AssetKey(std::string_view location, const AssetType& type) {
    return std::string(location) + '\n' + std::string(type.Name());
}

// Seconds on the unscaled clock, so slowing or pausing the game's time does not stretch a
// deadline.
double RealTimeNow() { return engine::Engine::Current().Time().unscaledTime; }

}  // namespace

AssetPackage::AssetPackage(Key, std::string packageName)
    : packageName_(std::move(packageName)), emptyList_(std::make_shared<const DownloadList>()) {}

// Providers are destroyed even while handles hold them. Those handles keep the provider object
// alive through their shared pointer, so a later read finds it destroyed and answers null.
AssetPackage::~AssetPackage() {
    for (auto& [key, loaded] : assets_) loaded.provider->Destroy();
    for (const auto& provider : retired_) provider->Destroy();
}

void AssetPackage::ResetForTesting() { LastLoadAssetFromPackPath.clear(); }

// --- Initialisation and manifests ---------------------------------------------------------------------

std::optional<std::string> AssetPackage::RefuseInitialization(
    const HostPlayModeParameters& parameters) const {
    // The status comes first, so a repeated call is refused as such whatever its parameters are. A
    // failed initialisation is not refused here and may be tried again.
    if (initializeStatus_ == EOperationStatus::Succeed)
        return "package " + packageName_ + " is already initialised";
    if (initializeStatus_ == EOperationStatus::Processing) {
        return "the initialisation of package " + packageName_ + " is running";
    }
    if (parameters.queryServices == nullptr) return "package " + packageName_ + " has no query service";
    if (parameters.defaultHostServer.empty() || parameters.fallbackHostServer.empty()) {
        return "package " + packageName_ + " has no server roots";
    }
    if (!Integrity::IsPublicKeyHex(parameters.manifestPublicKey)) {
        return "package " + packageName_ + " has no valid manifest key";
    }
    if (engine::Engine::Current().GetApplication().persistentDataPath.empty()) {
        return "package " + packageName_ + " has no data directory for its cache";
    }
    return std::nullopt;
}

std::shared_ptr<AsyncOperation> AssetPackage::InitializeAsync(HostPlayModeParameters parameters) {
    auto operation = std::make_shared<AsyncOperation>();
    if (const auto refusal = RefuseInitialization(parameters)) {
        PackageDiagnostics::ConsoleError(*refusal);
        // A refused second initialisation leaves a working package as it is.
        if (initializeStatus_ != EOperationStatus::Succeed &&
            initializeStatus_ != EOperationStatus::Processing) {
            initializeStatus_ = EOperationStatus::Failed;
        }
        operation->Fail(*refusal);
        return operation;
    }
    playMode_ = EPlayMode::HostPlayMode;
    host_ = std::move(parameters);
    cache_ = std::make_shared<BundleCache>(engine::Engine::Current().GetApplication().persistentDataPath /
                                           "packages" / packageName_);
    initializeStatus_ = EOperationStatus::Processing;
    // Status and operation are marked as running before the routine starts, so a result it sets
    // during the start is not overwritten.
    operation->Begin();
    AssetPackageSystem::StartRoutine(InitializeRoutine(operation));
    return operation;
}

engine::Routine AssetPackage::InitializeRoutine(std::shared_ptr<AsyncOperation> operation) {
    // A cached manifest of the last active version lets the package start without asking a server.
    // When it is absent or does not parse, the roots are tried as on a first start.
    if (const auto active = cache_->ActiveVersion()) {
        if (auto manifest = ReadCachedManifest(*active)) {
            Activate(std::move(manifest));
            initializeStatus_ = EOperationStatus::Succeed;
            operation->Succeed();
            co_return;
        }
    }
    std::string error;
    for (const bool fallback : {false, true}) {
        // The roots are read at each attempt: they may have been replaced meanwhile.
        ManifestOutcome fetched =
            co_await FetchServedManifest(fallback ? host_.fallbackHostServer : host_.defaultHostServer);
        std::shared_ptr<const PackageManifest> manifest = std::move(fetched.manifest);
        if (!manifest) {
            error = std::move(fetched.error);
            continue;
        }
        try {
            // Recorded before the manifest is put to use: if the write fails, the package ends up
            // failed with no manifest active. The loop stops there because the cache failed, not
            // the root, so the fallback is not asked.
            cache_->SetActiveVersion(manifest->Version());
        } catch (const PackageError& failure) {
            error = failure.what();
            break;
        }
        Activate(std::move(manifest));
        initializeStatus_ = EOperationStatus::Succeed;
        operation->Succeed();
        co_return;
    }
    initializeStatus_ = EOperationStatus::Failed;
    operation->Fail(error);
}

// Checks the request and starts the routine; a refusal comes back as an operation that has already
// failed, and the active manifest stays. The version must be a safe name because it becomes part
// of a file name and a URL. A time-out of zero or less counts as one second.
std::shared_ptr<AsyncOperation> AssetPackage::UpdatePackageManifestAsync(const std::string& packageVersion,
                                                                         int timeoutSeconds) {
    auto operation = std::make_shared<AsyncOperation>();
    std::string refusal;
    if (initializeStatus_ != EOperationStatus::Succeed) {
        refusal = "package " + packageName_ + " is not initialised";
    } else if (!NameRules::IsSafeVersion(packageVersion)) {
        refusal = "package " + packageName_ + " cannot have the version \"" + packageVersion + "\"";
    } else if (updatingManifest_) {
        refusal = "a manifest update of package " + packageName_ + " is running";
    }
    if (!refusal.empty()) {
        PackageDiagnostics::ConsoleError(refusal);
        operation->Fail(refusal);
        return operation;
    }
    // Set here rather than in the routine, so a second call is refused from now on.
    updatingManifest_ = true;
    operation->Begin();
    AssetPackageSystem::StartRoutine(
        UpdateManifestRoutine(operation, packageVersion, std::max(1, timeoutSeconds)));
    return operation;
}

engine::Routine AssetPackage::UpdateManifestRoutine(std::shared_ptr<AsyncOperation> operation,
                                                    std::string version, int timeoutSeconds) {
    std::shared_ptr<const PackageManifest> manifest;
    std::string error;
    // Reusing the active manifest keeps the pointers equal, which makes the end of this routine
    // skip `Activate`. An update to the running version thus leaves open bundles and loaded assets
    // alone.
    if (manifest_ && manifest_->Version() == version) {
        manifest = manifest_;
    } else {
        manifest = ReadCachedManifest(version);
    }
    // One deadline covers both roots. With 10 s, a main root that fails after 7.4 s leaves 2.6 s,
    // and each request to the fallback gets that rounded up to 3 s. Rounding up keeps a small rest
    // from becoming a time-out of 0.
    const double deadline = RealTimeNow() + timeoutSeconds;
    for (const bool fallback : {false, true}) {
        if (manifest) break;
        const double remaining = deadline - RealTimeNow();
        if (remaining <= 0) {
            error = "the manifest update of " + packageName_ + " timed out after " +
                    std::to_string(timeoutSeconds) + " s";
            break;
        }
        ManifestOutcome fetched =
            co_await FetchManifest(fallback ? host_.fallbackHostServer : host_.defaultHostServer, version,
                                   static_cast<int>(std::ceil(remaining)));
        manifest = std::move(fetched.manifest);
        if (!manifest) error = std::move(fetched.error);
    }
    // Cleared before the operation ends, on success and failure alike, so whoever sees it finished
    // can start the next update.
    updatingManifest_ = false;
    if (manifest) {
        try {
            // The version is recorded before the switch. If that fails, the operation fails and
            // the package goes on with its old manifest.
            cache_->SetActiveVersion(version);
        } catch (const PackageError& failure) {
            operation->Fail(failure.what());
            co_return;
        }
        if (manifest != manifest_) Activate(std::move(manifest));
        operation->Succeed();
    } else {
        operation->Fail(error);
    }
}

// Asks a root which version it serves, then gets that version's manifest. The parameters of these
// coroutines are held by value because the frames outlive the statement that started them and a
// reference could dangle across a `co_await`.
engine::Task<AssetPackage::ManifestOutcome> AssetPackage::FetchServedManifest(std::string root) {
    FetchOutcome versionFile = co_await FetchFile(NameRules::JoinUrl(root, VersionFileName(packageName_)),
                                                  host_.requestTimeoutSeconds);
    if (!versionFile.body) co_return ManifestOutcome{nullptr, std::move(versionFile.error)};
    const std::string version = TrimmedText(*versionFile.body);
    // The text comes from a server and goes into a file name and a URL next, so it has to pass the
    // same rule as a version given by a caller.
    if (!NameRules::IsSafeVersion(version)) {
        co_return ManifestOutcome{
            nullptr, "the version file of " + packageName_ + " at " + root + " holds no valid version"};
    }
    // A cached copy of this version saves the requests for the manifest and its signature.
    if (auto cached = ReadCachedManifest(version)) co_return ManifestOutcome{std::move(cached), {}};
    co_return co_await FetchManifest(std::move(root), version, host_.requestTimeoutSeconds);
}

// Needs both the manifest and its signature from the same root; if either is not delivered, the
// attempt fails and the caller may try the other root. The time-out applies to each of the two
// requests, not to their sum.
engine::Task<AssetPackage::ManifestOutcome> AssetPackage::FetchManifest(std::string root, std::string version,
                                                                        int timeoutSeconds) {
    const std::string url = NameRules::JoinUrl(root, ManifestFileName(packageName_, version));
    FetchOutcome json = co_await FetchFile(url, timeoutSeconds);
    if (!json.body) co_return ManifestOutcome{nullptr, std::move(json.error)};
    FetchOutcome signature = co_await FetchFile(url + ".sig", timeoutSeconds);
    if (!signature.body) co_return ManifestOutcome{nullptr, std::move(signature.error)};
    try {
        const std::string signatureText = TrimmedText(*signature.body);
        auto parsed = std::make_shared<const PackageManifest>(PackageManifest::ParseSigned(
            *json.body, signatureText, host_.manifestPublicKey, packageName_, std::string_view(version)));
        // Stored after parsing has accepted the signature, package name and version, so a rejected
        // download does not reach the cache. A `PackageError` from the store also fails the
        // attempt, although the manifest itself was good.
        cache_->StoreManifest(version, *json.body, signatureText);
        co_return ManifestOutcome{std::move(parsed), {}};
    } catch (const PackageError& failure) {
        std::string error = url + ": " + failure.what();
        PackageDiagnostics::ConsoleError(error);
        co_return ManifestOutcome{nullptr, std::move(error)};
    }
}

engine::Task<AssetPackage::FetchOutcome> AssetPackage::FetchFile(std::string url, int timeoutSeconds) {
    // The coroutine owns the fetch, which keeps it alive while the wait is suspended.
    const std::unique_ptr<FetchTransport::Fetch> fetch =
        AssetPackageSystem::Transport().Get(url, timeoutSeconds);
    co_await engine::WaitFor(*fetch);
    if (const auto failure = fetch->Failure()) co_return FetchOutcome{std::nullopt, url + ": " + *failure};
    const auto data = fetch->Data();
    // The body is copied because the fetch, and the data it holds, go away when this returns.
    co_return FetchOutcome{Bytes(data.begin(), data.end()), {}};
}

// A cached manifest passes the same signature, name and version checks as a downloaded one on each
// read. Null means that there is no usable copy, and callers then turn to the servers.
std::shared_ptr<const PackageManifest> AssetPackage::ReadCachedManifest(const std::string& version) const {
    const auto stored = cache_->ReadManifest(version);
    if (!stored) return nullptr;
    try {
        return std::make_shared<const PackageManifest>(
            PackageManifest::ParseSigned(stored->json, stored->signature, host_.manifestPublicKey,
                                         packageName_, std::string_view(version)));
    } catch (const PackageError& failure) {
        // Fetched again from the roots.
        PackageDiagnostics::ConsoleWarning("cached manifest dropped, " + std::string(failure.what()));
        cache_->DropManifest(version);
        return nullptr;
    }
}

void AssetPackage::Activate(std::shared_ptr<const PackageManifest> manifest) {
    manifest_ = std::move(manifest);
    // Bundles and loaders of the old manifest may not be those of the new one; handles keep theirs.
    bundles_.clear();
    for (auto& [key, loaded] : assets_) {
        if (loaded.provider->HandleCount() > 0) {
            // Still held by someone, so it stays readable, but it leaves the index: the next load
            // of that location builds a new asset from the new manifest. `UnloadUnusedAssets`
            // destroys it once its handles are gone.
            retired_.push_back(loaded.provider);
        } else {
            loaded.provider->Destroy();
        }
    }
    assets_.clear();
}

std::string AssetPackage::GetPackageVersion() const {
    return manifest_ ? manifest_->Version() : std::string();
}

// Applies to requests begun from now on. A fetch already running has its own copy of the root, and
// download entries made earlier keep the URLs they were built with. Outside host play mode the
// call has no effect.
void AssetPackage::SetHostServer(std::string mainServer, std::string fallbackServer) {
    if (playMode_ != EPlayMode::HostPlayMode) return;
    PackageDiagnostics::Log(std::string(PackageDiagnostics::kSystemName) + " HostPlayMode " + packageName_ +
                            " SetHostServer main=" + mainServer + ", fallback=" + fallbackServer);
    host_.defaultHostServer = std::move(mainServer);
    host_.fallbackHostServer = std::move(fallbackServer);
}

// --- Tags and download lists ----------------------------------------------------------------------------

bool AssetPackage::IsShipped(const PackageManifest::Bundle& bundle) const {
    // Asks by file name alone, so a shipped file of another build also counts here; `ReadShipped`
    // compares the content when the bundle is opened.
    return host_.queryServices != nullptr && host_.queryServices->QueryStreamingAssets(bundle.file);
}

BundleDownloadEntry AssetPackage::MakeEntry(const PackageManifest::Bundle& bundle) const {
    return BundleDownloadEntry{bundle.name,
                               bundle.file,
                               bundle.size,
                               NameRules::JoinUrl(host_.defaultHostServer, bundle.file),
                               NameRules::JoinUrl(host_.fallbackHostServer, bundle.file),
                               bundle,
                               cache_};
}

// Lists the bundles that still have to come from a server. The result is empty outside host play
// mode and before a manifest is active.
std::shared_ptr<const DownloadList> AssetPackage::GetDownloadListByTags(
    const std::vector<std::string>& tags) const {
    if (playMode_ != EPlayMode::HostPlayMode) return emptyList_;
    auto list = std::make_shared<DownloadList>();
    if (!manifest_) return list;
    for (const PackageManifest::Bundle& bundle : manifest_->Bundles()) {
        if (cache_->Has(bundle) || IsShipped(bundle)) continue;
        // Untagged bundles are wanted whatever the tags are. Asked for "level1", with A tagged
        // "level1", B untagged and C tagged "level2", the list holds A and B.
        if (bundle.HasAnyTag(tags) || bundle.tags.empty()) list->push_back(MakeEntry(bundle));
    }
    return list;
}

// No value means that there is no manifest; an empty vector means that no bundle matched. Unlike
// in the download list, untagged bundles get no special treatment and cached or shipped ones are
// not left out.
std::optional<std::vector<AssetInfo>> AssetPackage::GetAssetInfos(
    const std::vector<std::string>& tags) const {
    if (!manifest_) return std::nullopt;
    std::vector<AssetInfo> infos;
    for (const PackageManifest::Bundle& bundle : manifest_->Bundles()) {
        if (!bundle.HasAnyTag(tags)) continue;
        for (const PackageManifest::Asset& asset : bundle.assets)
            infos.push_back({asset.location, bundle.name, bundle.tags});
    }
    return infos;
}

bool AssetPackage::IsNeedDownloadFromRemote(const AssetInfo& info) const {
    // Looked up by name in the active manifest, so an info kept from an earlier one is judged by
    // today's bundle. A name that is gone, or no manifest, gives false.
    const PackageManifest::Bundle* bundle = manifest_ ? manifest_->FindBundle(info.bundleName) : nullptr;
    return bundle != nullptr && !cache_->Has(*bundle) && !IsShipped(*bundle);
}

// Reports a fetch that is about to begin. It has to run before the file is marked as fetching,
// since the mark would silence it; a bundle already in the cache is not announced either.
void AssetPackage::AnnounceFetch(const BundleDownloadEntry& entry) {
    if (entry.cache->Has(entry.bundle) || entry.cache->IsFetching(entry.fileName)) return;
    PackageDiagnostics::Log("file=" + entry.fileName + ", url=" + entry.mainUrl +
                            ", lastLoadAssetPath:" + LastLoadAssetFromPackPath);
    PackageDiagnostics::DownloadStarted(entry.bundleName, LastLoadAssetFromPackPath);
}

// --- Loads
// ----------------------------------------------------------------------------------------------------

AssetHandle AssetPackage::LoadAssetSync(const std::string& location, const AssetType& type) {
    // Set before the load, so that the reports of a fetch on the way name this location.
    LastLoadAssetFromPackPath = location;
    return LoadAsset(location, type);
}

// Returns a handle on the provider already indexed for this location and type, or builds one. A
// failure leaves nothing in the index, so the next call tries again from the start.
AssetHandle AssetPackage::LoadAsset(const std::string& location, const AssetType& type) {
    const std::string key = AssetKey(location, type);
    if (const auto found = assets_.find(key); found != assets_.end())
        return AssetHandle(found->second.provider);

    // The fetch of a bundle pumps the web layer, whose callbacks may activate another manifest: the
    // load ends with the manifest it began with.
    const std::shared_ptr<const PackageManifest> manifest = manifest_;
    std::string error;
    const auto file = LoadFile(manifest, location, error);
    if (!file) return AssetHandle::Failed(error);
    std::shared_ptr<void> asset;
    try {
        // An exception and a null result are both failures; the exception's text, when there is
        // one, goes into the message.
        asset = type.Create(*file);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!asset) {
        error = "cannot load " + location + " as " + std::string(type.Name()) +
                (error.empty() ? "" : ": " + error);
        PackageDiagnostics::ReportError(error);
        return AssetHandle::Failed(error);
    }
    auto provider = std::make_shared<AssetProvider>(location, type, std::move(asset));
    // Not indexed when the manifest changed meanwhile or a nested load got there first; still
    // destroyed with the package.
    if (manifest_ != manifest ||
        !assets_.emplace(key, LoadedAsset{provider, manifest->Locate(location)->bundle->name}).second) {
        retired_.push_back(provider);
    }
    return AssetHandle(std::move(provider));
}

// Raw files have no provider and no index entry: each call goes through the manifest and bundle
// again, though an open bundle is reused.
RawFileHandle AssetPackage::LoadRawFileSync(const std::string& location) {
    std::string error;
    auto file = LoadFile(manifest_, location, error);
    if (!file) return RawFileHandle::Failed(location, error);
    return RawFileHandle(location, std::move(file));
}

bool AssetPackage::CheckLocationValid(const std::string& location) const {
    // Looks at the manifest alone, so a true answer does not mean that the bundle is present or
    // can be fetched.
    return manifest_ && manifest_->Locate(location).has_value();
}

// The manifest is held by value: a caller passes `manifest_`, which a fetch on the way may replace.
std::shared_ptr<const Bytes> AssetPackage::LoadFile(
    std::shared_ptr<const PackageManifest> manifest,  // NOLINT(performance-unnecessary-value-param)
    const std::string& location, std::string& error) {
    // A null manifest is treated like an unknown location. The result points into the manifest,
    // which the by-value parameter keeps alive through the fetch below.
    const auto located = manifest ? manifest->Locate(location) : std::nullopt;
    if (!located) {
        error = "invalid asset descriptor: package " + packageName_ + " has no asset at \"" + location + "\"";
        PackageDiagnostics::ReportWarning(error);
        return nullptr;
    }
    const auto archive = OpenBundle(*manifest, *located->bundle, error);
    if (!archive) return nullptr;
    auto file = archive->Find(located->asset->file);
    if (!file) {
        error = "cannot load " + location + " out of bundle " + located->bundle->name +
                ": the bundle has no " + located->asset->file;
        PackageDiagnostics::ReportError(error);
    }
    return file;
}

// Gives the bundle's archive, already open or read from the nearest source that has it. `error` is
// set when null is returned.
std::shared_ptr<const BundleArchive> AssetPackage::OpenBundle(const PackageManifest& manifest,
                                                              const PackageManifest::Bundle& bundle,
                                                              std::string& error) {
    if (const auto found = bundles_.find(bundle.name); found != bundles_.end()) return found->second;
    // The sources are tried from cheapest to dearest. A shipped file that is missing or differs
    // from the manifest gives no bytes, so the search goes on to the cache and then to the
    // servers.
    std::optional<Bytes> bytes = IsShipped(bundle) ? ReadShipped(bundle) : std::nullopt;
    if (!bytes) bytes = cache_->Read(bundle);
    if (!bytes) bytes = FetchForSyncLoad(bundle, error);
    if (!bytes) return nullptr;
    try {
        auto archive = std::make_shared<const BundleArchive>(BundleArchive::Read(*bytes));
        // The open bundles are those of the active manifest.
        if (manifest_.get() == &manifest) bundles_.emplace(bundle.name, archive);
        return archive;
    } catch (const PackageError& failure) {
        error = "bundle " + bundle.name + " of package " + packageName_ + ": " + failure.what();
        PackageDiagnostics::ConsoleError(error);
        return nullptr;
    }
}

std::optional<Bytes> AssetPackage::ReadShipped(const PackageManifest::Bundle& bundle) const {
    const auto& streaming = engine::Engine::Current().GetApplication().streamingAssetsPath;
    auto bytes = FileStore::Read(streaming / "packages" / packageName_ / bundle.file);
    if (!bytes) return std::nullopt;
    if (const auto mismatch = bundle.CheckContent(*bytes)) {
        // The app ships another build of the bundle than this manifest names: the servers have this one.
        PackageDiagnostics::ConsoleWarning("shipped bundle not used, " + *mismatch);
        return std::nullopt;
    }
    return bytes;
}

// Blocks the caller until the bundle is fetched or the attempts are used up, and stores what it
// gets in the cache for later loads. After a failure `error` holds the reason of the last attempt.
std::optional<Bytes> AssetPackage::FetchForSyncLoad(const PackageManifest::Bundle& bundle,
                                                    std::string& error) {
    const BundleDownloadEntry entry = MakeEntry(bundle);
    FetchTransport& transport = AssetPackageSystem::Transport();
    const int timeout = std::max(1, host_.requestTimeoutSeconds);
    std::optional<Bytes> bytes;
    // Retries come on top of the first attempt, and a negative number counts as zero. With 2
    // retries, attempts 0, 1 and 2 go to the main, fallback and main URL.
    for (int attempt = 0; attempt <= std::max(0, host_.syncLoadRetries) && !bytes; ++attempt) {
        AnnounceFetch(entry);
        // Marked for the time of the request, so that others can see the file is on its way; the
        // mark is removed before the outcome is looked at, so no branch below can leave it behind.
        cache_->MarkFetching(entry.fileName);
        const std::string& url = attempt % 2 == 0 ? entry.mainUrl : entry.fallbackUrl;
        const auto fetch = transport.Get(url, timeout);
        // A little past the request's own time-out, so that the transport reports it.
        transport.Drive(*fetch, std::chrono::steady_clock::now() + std::chrono::seconds(timeout + 1));
        cache_->EndFetching(entry.fileName);
        // Tested before the failure and the data, since a request that ran past the deadline has
        // neither.
        if (!fetch->IsDone()) {
            error = url + ": no answer within " + std::to_string(timeout) + " s";
        } else if (const auto failure = fetch->Failure()) {
            error = url + ": " + *failure;
        } else {
            try {
                // Storing comes first: if the cache throws, `bytes` stays empty and the loop goes
                // on to the next attempt.
                cache_->Store(bundle, fetch->Data());
                bytes.emplace(fetch->Data().begin(), fetch->Data().end());
            } catch (const PackageError& failure) {
                error = url + ": " + failure.what();
            }
        }
    }
    PackageDiagnostics::Error(
        "WaitForAsyncComplete failed ! Try load bundle : " + bundle.name +
        " from remote with sync load method ! lastLoadAssetPath:" + LastLoadAssetFromPackPath);
    if (!bytes) PackageDiagnostics::ConsoleError("bundle " + bundle.name + " could not be fetched: " + error);
    return bytes;
}

// Destroys assets without handles, then closes bundles that no indexed asset came from. The order
// matters, since the bundle step looks at the assets that are left. If bundle "ui" gave a held
// asset and an unheld one, the unheld one goes and "ui" stays open until a call after the other's
// release.
void AssetPackage::UnloadUnusedAssets() {
    std::erase_if(assets_, [](auto& item) {
        if (item.second.provider->HandleCount() > 0) return false;
        item.second.provider->Destroy();
        return true;
    });
    std::erase_if(retired_, [](const std::shared_ptr<AssetProvider>& provider) {
        if (provider->HandleCount() > 0) return false;
        provider->Destroy();
        return true;
    });
    // Retired assets and raw files do not count as users here, so a bundle opened just for a raw
    // file is closed and read again when next needed.
    std::erase_if(bundles_, [this](const auto& item) {
        return std::none_of(assets_.begin(), assets_.end(),
                            [&item](const auto& asset) { return asset.second.bundleName == item.first; });
    });
}

}  // namespace pkg
