/*
 * Brings the two packages up one after the other, moves them to the versions in the server
 * configuration, and serves loads, tag queries and download lists from them. Init comes first,
 * since it builds the host roots and the bundle list that initialisation hands on. InitPackages
 * then fills packages_, and whatever looks a package up by name through Package throws until that
 * has succeeded. The routines wait on package operations and end in either an event or a board,
 * whose retry button starts the same routine again from its beginning.
 */
#include "assets/PackageManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "core/BLog.h"
#include "core/InvariantText.h"
#include "hub/Analytics.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/IVantorService.h"
#include "hub/IntEventSystem.h"
#include "hub/Vantor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/PackageDiagnostics.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

// Initialised and updated in this order.
constexpr std::string_view kPackageOrder[] = {PackageManager::ConfPkgName, PackageManager::ResPkgName};

// A version text as a 32-bit integer: surrounding blanks and a sign are accepted; anything else,
// overflow included, does not parse.
std::optional<std::int32_t> ParseVersion(const std::string& text) {
    const std::string trimmed(InvariantText::Trim(text));
    if (trimmed.empty()) return std::nullopt;
    // strtoll sets errno on overflow but never clears it, so an older ERANGE would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(trimmed.c_str(), &end, 10);
    // The whole text must be consumed: for "12a" the parse stops at "a", short of the end, and the
    // text is refused.
    const bool digitsOnly =
        end == trimmed.c_str() + trimmed.size() && trimmed.find_first_of("0123456789") != std::string::npos;
    // ERANGE covers what overflows long long; the two comparisons cover what fits there but not in
    // 32 bits, such as 2147483648.
    if (!digitsOnly || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Null covers both a missing service and a service that has no configuration to give; callers
// treat the two alike.
Vantor* ServerConfiguration() {
    const IVantorService* service = GameEntity::VantorService();
    return service != nullptr ? service->Info() : nullptr;
}

// The sink takes two callbacks: one sorts text lines by level, the other passes on a bundle name
// with its last load path.
void RouteDiagnosticsToLog() {
    pkg::PackageDiagnostics::SetSink({
        [](pkg::DiagnosticLevel level, const std::string& line) {
            switch (level) {
                case pkg::DiagnosticLevel::Log:
                    BLog::Log(line);
                    break;
                case pkg::DiagnosticLevel::Warning:
                    BLog::Warning(line);
                    break;
                case pkg::DiagnosticLevel::Error:
                    BLog::Error(line);
                    break;
            }
        },
        [](const std::string& bundleName, const std::string& lastLoadPath) {
            BLog::RecordAllDownloadsInfo(bundleName, lastLoadPath);
        },
    });
}

}  // namespace

PackageManager::PackageManager(PackageSettings settings) : settings_(std::move(settings)) {
    // Only room is reserved here. The vector stays empty until InitPackages has succeeded, and
    // Package relies on that to refuse early use.
    packages_.reserve(numPkg);
    RegisterRetries();
}

PackageManager::PackageManager() : PackageManager(PackageSettings::Builtin()) {}

// --- Set-up ------------------------------------------------------------------------------------------

void PackageManager::RegisterRetries() {
    // Takes a pointer to a member routine, so that each button press calls it anew and gets a
    // fresh coroutine. The call sits inside the host check, so no routine is created when there is
    // nothing to run it.
    const auto retry = [this](BoardButtonEvent action, engine::Routine (PackageManager::*routine)()) {
        // Started again on the hub's routine host; nothing while there is none.
        WindowBoardManager::RegisterButtonAction(
            action,
            [this, routine] {
                if (engine::Component* host = GameEntity::Behaviour()) host->StartRoutine((this->*routine)());
            },
            Watch());
    };
    retry(BoardButtonEvent::RetryInitAssetsPackage, &PackageManager::InitPackages);
    retry(BoardButtonEvent::RetryUpdateManifest, &PackageManager::UpdatePackages);
    retry(BoardButtonEvent::RetryLateUpdateConfManifest, &PackageManager::LateUpdateConfPackage);
}

void PackageManager::Init() {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // The bases already end with "/", and the suffix adds none at its end because FormatServer
    // puts one before the package name.
    const std::string suffix = GameEntity::Env() + "/" + GameEntity::Platform();
    mainHost_ = settings_.mainCdnBase + suffix;
    otherHost_ = settings_.fallbackCdnBase + suffix;
    RouteDiagnosticsToLog();
    ReadBuiltinBundleList();
}

void PackageManager::ReadBuiltinBundleList() {
    const auto text = engine::Engine::Current().GetResources().LoadText("buildin_ablist");
    if (!text) {
        BLog::Log("PackageManager::Init textAsset=null");
        // The set stays empty, so QueryStreamingAssets then answers false for every name.
        return;
    }
    std::size_t start = 0;
    // Walks the text line by line. For "a\nb" (size 3) the first pass takes "a" and moves start to
    // 2; the second finds no newline, so min turns npos into 3, takes "b" and moves start to 4,
    // which ends the loop.
    while (start <= text->size()) {
        const std::size_t end = std::min(text->find('\n', start), text->size());
        const std::string bundle(InvariantText::Trim(std::string_view(*text).substr(start, end - start)));
        // The insert itself detects the duplicate; the set keeps one entry and the repeat is only
        // logged.
        if (!buildinBundles_.insert(bundle).second)
            BLog::Log("PackageManager::Init found duplicate bundle:" + bundle);
        start = end + 1;
    }
}

// These numbers are positions in packages_, so they must match the order in which InitPackages
// pushes the pointers.
int PackageManager::IndexOf(std::string_view packageName) {
    if (packageName == ConfPkgName) return 0;
    if (packageName == ResPkgName) return 1;
    return -1;
}

std::string PackageManager::NameOf(int index) {
    if (index == 0) return std::string(ConfPkgName);
    if (index == 1) return std::string(ResPkgName);
    return {};
}

pkg::AssetPackage& PackageManager::Package(std::string_view packageName) const {
    const int index = IndexOf(packageName);
    // The size test catches a known name asked for while packages_ is still empty; the negative
    // test catches an unknown name.
    if (index < 0 || static_cast<std::size_t>(index) >= packages_.size()) {
        throw std::out_of_range("PackageManager: no package " + std::string(packageName));
    }
    return *packages_[static_cast<std::size_t>(index)];
}

std::string PackageManager::FormatServer(const std::string& host, const std::string& packageName,
                                         const std::string& version) {
    // Gives, for example, host + "/ResPkg/12" for version "12" of "ResPkg".
    return host + "/" + packageName + "/" + version;
}

void PackageManager::PointAtVersion(pkg::AssetPackage& package, const std::string& version) {
    package.SetHostServer(FormatServer(mainHost_, package.PackageName(), version),
                          FormatServer(otherHost_, package.PackageName(), version));
}

// --- Initialisation and updates ------------------------------------------------------------------------

engine::Routine PackageManager::InitPackages() {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    BLog::Log("PackageManager::InitPackages");
    // The first failure ends the routine: the remaining package is not touched, packages_ is not
    // filled and no event is sent.
    for (const std::string_view name : kPackageOrder) {
        pkg::AssetPackage& package = PreparePackage(std::string(name), name == ResPkgName);
        // Held in a local, not read back from lastOp_, because another routine may replace lastOp_
        // while this one is suspended.
        const std::shared_ptr<pkg::AsyncOperation> operation = StartInitialization(package);
        co_await engine::WaitFor(operation);
        if (!Succeeded(*operation)) {
            WindowBoardManager::Instance().OpenBoardWindow(BoardType::InitAssetsPackageFail);
            co_return;
        }
        // Until a manifest update starts, the hosts point at the version the package itself
        // reports. This has to follow the initialisation, and StartManifestUpdate later points
        // them at the server's version.
        PointAtVersion(package, package.GetPackageVersion());
    }
    // Cleared first so that a repeated run does not append the pointers a second time. The order
    // below is the one IndexOf assumes, and the vector does not own the packages.
    packages_.clear();
    packages_.push_back(pkg::AssetPackageSystem::FindPackage(ConfPkgName));
    packages_.push_back(pkg::AssetPackageSystem::FindPackage(ResPkgName));
    IntEventSystem::Send(Event::PackagesInited);
}

pkg::AssetPackage& PackageManager::PreparePackage(const std::string& packageName, bool isDefault) {
    BLog::Log("PackageManager::InitPackage, name=" + packageName);
    // Looks before creating, because a retry comes through here again for a package that an
    // earlier attempt already created.
    pkg::AssetPackage* found = pkg::AssetPackageSystem::FindPackage(packageName);
    pkg::AssetPackage& package =
        found != nullptr ? *found : pkg::AssetPackageSystem::CreatePackage(packageName);
    if (isDefault) pkg::AssetPackageSystem::SetDefaultPackage(package);
    return package;
}

std::shared_ptr<pkg::AsyncOperation> PackageManager::StartInitialization(pkg::AssetPackage& package) {
    if (package.InitializeStatus() == pkg::EOperationStatus::Succeed) {
        // A retry after a later package failed: this one stays as it is and counts as initialised.
        lastOp_ = std::make_shared<pkg::AsyncOperation>();
        lastOp_->Succeed();
    } else {
        // The manager passes itself as the query service, so the package can ask
        // QueryStreamingAssets which files ship inside the app. The hosts and the bundle list must
        // therefore be in place, which is why Init runs before this.
        lastOp_ = package.InitializeAsync({this, mainHost_, otherHost_, settings_.manifestPublicKey});
    }
    return lastOp_;
}

bool PackageManager::NeedUpdatePackages() {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // The second package is examined, and its versions logged, only when the first needs no
    // update.
    return NeedUpdatePackage(std::string(ConfPkgName)) || NeedUpdatePackage(std::string(ResPkgName));
}

bool PackageManager::NeedUpdatePackage(const std::string& packageName) {
    // A version that does not parse counts as the lowest possible number, so practically any
    // server version is newer. With local "12", a remote 13 asks for an update, while 12 or 11
    // does not.
    const std::int32_t local = ParseVersion(Package(packageName).GetPackageVersion()).value_or(INT32_MIN);
    // This is 0 when there is no configuration, which would still beat an unparsable local
    // version; the null test in the result rules that case out.
    const int remote = GetPackageVersion(packageName);
    BLog::LogFormat("PackageManager::NeedUpdatePackage name={0}, local={1}, remote={2}", packageName, local,
                    remote);
    // Without a server configuration there is no version to update to.
    return ServerConfiguration() != nullptr && local < remote;
}

engine::Routine PackageManager::UpdatePackages() {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    BLog::Log("PackageManager::UpdatePackages");
    // Updates both packages without asking NeedUpdatePackages; that decision is left to the
    // caller. If the second fails, the first has already been updated, and a retry goes through
    // both again.
    for (const std::string_view name : kPackageOrder) {
        const std::string packageName(name);
        const std::shared_ptr<pkg::AsyncOperation> operation = StartManifestUpdate(packageName);
        co_await engine::WaitFor(operation);
        if (!Succeeded(*operation)) {
            BLog::Log("PackageManager::UpdatePackages failed, name=" + packageName +
                      ", error=" + operation->Error());
            WindowBoardManager::Instance().OpenBoardWindow(BoardType::UpdateManifest,
                                                           BoardParams{operation->Error()});
            co_return;
        }
    }
    IntEventSystem::Send(Event::PackagesUpdated);
}

std::shared_ptr<pkg::AsyncOperation> PackageManager::StartManifestUpdate(const std::string& packageName) {
    // The number becomes text because it serves both as a folder name in the host address and as
    // the manifest version. Without a server configuration it is "0".
    const std::string version = std::to_string(GetPackageVersion(packageName));
    pkg::AssetPackage& package = Package(packageName);
    // The hosts must be moved before the update starts, so that the manifest is requested from the
    // folder of the new version.
    PointAtVersion(package, version);
    lastOp_ = package.UpdatePackageManifestAsync(version, kManifestTimeoutSeconds);
    return lastOp_;
}

engine::Routine PackageManager::LateUpdateConfPackage() {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // Used only for the log line, before the routine suspends; StartManifestUpdate reads the
    // configuration again for itself.
    const Vantor* vantor = ServerConfiguration();
    BLog::LogFormat("PackageManager::LateUpdateConfPackage version={0}",
                    vantor != nullptr ? vantor->ConfVersion() : 0);
    const std::shared_ptr<pkg::AsyncOperation> operation = StartManifestUpdate(std::string(ConfPkgName));
    co_await engine::WaitFor(operation);
    if (Succeeded(*operation)) {
        // needUpdateConf_ is left as it is here; it is lowered only through SetNeedUpdateConf.
        IntEventSystem::Send(Event::ConfPackageUpdated);
        co_return;
    }
    BLog::Log("PackageManager::UpdatePackages failed, name=ConfPkg, error=" + operation->Error());
    WindowBoardManager::Instance().OpenBoardWindow(BoardType::LateUpdateConfPackageFail,
                                                   BoardParams{operation->Error()});
}

void PackageManager::CheckConfUpdate(int version) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    Vantor* vantor = ServerConfiguration();
    if (vantor == nullptr) {
        BLog::LogFormat("PackageManager::CheckConfUpdate version={0}, no server configuration yet", version);
        return;
    }
    // The update is made every time, also when the flag is already set.
    const bool updated = vantor->UpdateConfVersion(version);
    // The flag is sticky: a later call that changes nothing does not lower it, so an update
    // noticed earlier is not lost.
    needUpdateConf_ = needUpdateConf_ || updated;
    BLog::LogFormat("PackageManager::CheckConfUpdate version={0}, needUpdate={1}", version,
                    needUpdateConf_ ? "True" : "False");
}

int PackageManager::GetPackageVersion(const std::string& packageName) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // Reads only the server configuration and never packages_, so it also works before
    // InitPackages.
    const Vantor* vantor = ServerConfiguration();
    if (vantor == nullptr) {
        BLog::Log("PackageManager::GetPackageVersion no server configuration yet, name=" + packageName);
        return 0;
    }
    return IndexOf(packageName) == 0 ? vantor->ConfVersion() : vantor->ResVersion();
}

// --- Loads
// ----------------------------------------------------------------------------------------------------

pkg::AssetHandle PackageManager::TimedLoad(const std::string& packageName, const std::string& location,
                                           const Load& load) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // Looked up before the clock starts, so an unknown name throws without being timed or
    // reported.
    pkg::AssetPackage& package = Package(packageName);
    engine::Engine& engine = engine::Engine::Current();
    // Measured in double precision: two single-precision readings minutes into a run differ from the
    // time between them by more than the threshold's edge.
    const double start = engine.RealtimeSinceStartup();
    pkg::AssetHandle handle = load(package);
    const double seconds = engine.RealtimeSinceStartup() - start;
    // The limit is inclusive: exactly 5 seconds is reported, 4.9 is not. The handle is returned
    // either way, but a load that throws leaves before this check.
    if (static_cast<float>(seconds) >= anrThreshold) ReportPotentialAnr(packageName, location);
    return handle;
}

void PackageManager::ReportPotentialAnr(const std::string& packageName, const std::string& location) {
    TrackParams params{{"pkg", packageName}, {"location", location}};
    analytics::TrackEvent("potential_anr", params, true);
}

pkg::AssetHandle PackageManager::LoadAssetSync(const std::string& packageName, const std::string& location,
                                               const pkg::AssetType& type) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // Capturing by reference is fine because TimedLoad runs the load before it returns and does
    // not keep it.
    return TimedLoad(packageName, location, [&location, &type](pkg::AssetPackage& package) {
        return package.LoadAssetSync(location, type);
    });
}

pkg::RawFileHandle PackageManager::LoadRawFileSync(const std::string& packageName,
                                                   const std::string& location) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // Raw files skip TimedLoad, so a slow one is not reported.
    return Package(packageName).LoadRawFileSync(location);
}

bool PackageManager::CheckLocationValid(const std::string& packageName, const std::string& location) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    return Package(packageName).CheckLocationValid(location);
}

void PackageManager::UnloadUnusedAssets(const std::string& packageName) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    BLog::Log("PackageManager::UnloadUnusedAssets " + packageName);
    Package(packageName).UnloadUnusedAssets();
    // The engine keeps no assets of its own outside the packages; its built-in resources are read
    // afresh on every load.
}

// --- Tags and downloads
// ---------------------------------------------------------------------------------------

bool PackageManager::NeedDownload(const std::vector<std::string>& identifier) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // The search ends at the first package that needs something, so the second may not be looked
    // at.
    return NeedDownload(std::string(ResPkgName), identifier) ||
           NeedDownload(std::string(ConfPkgName), identifier);
}

bool PackageManager::NeedDownload(const std::string& packageName,
                                  const std::vector<std::string>& identifier) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    pkg::AssetPackage& package = Package(packageName);
    const auto infos = package.GetAssetInfos(identifier);
    // No list for these tags counts as nothing to download.
    if (!infos) return false;
    for (const pkg::AssetInfo& info : *infos) {
        if (package.IsNeedDownloadFromRemote(info)) return true;
    }
    return false;
}

std::unique_ptr<pkg::PackageDownloader> PackageManager::CreatePatchDownloader(
    const std::vector<std::string>& tags, int downloadingMaxNumber, int failedTryAgain) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    const auto resources = Package(ResPkgName).GetDownloadListByTags(tags);
    const auto configuration = Package(ConfPkgName).GetDownloadListByTags(tags);
    // Both lists are copied into a new one, so the packages' own lists stay unchanged. Three
    // entries from "ResPkg" and two from "ConfPkg" give five, in that order, and entries are not
    // checked for duplicates. One downloader then runs over the joint list, so the parallel and
    // retry limits are passed once for both packages.
    auto list = std::make_shared<pkg::DownloadList>();
    list->reserve(resources->size() + configuration->size());
    list->insert(list->end(), resources->begin(), resources->end());
    list->insert(list->end(), configuration->begin(), configuration->end());
    return pkg::AssetPackageSystem::CreatePatchDownloader(std::move(list), downloadingMaxNumber,
                                                          failedTryAgain);
}

bool PackageManager::QueryStreamingAssets(const std::string& filename) {
    BINGO_MAIN_THREAD_ONLY("PackageManager");
    // Trimmed in the same way as the list entries were when read, since the set compares exact
    // text. Before Init the set is empty and the answer is false.
    return buildinBundles_.contains(std::string(InvariantText::Trim(filename)));
}

}  // namespace bingo
