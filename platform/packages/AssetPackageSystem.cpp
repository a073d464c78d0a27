/*
 * Keeps one Service per engine and routes static calls to it. Initialize fills that state with a
 * scene object, its driver component and a transport; until then, calls that go through
 * InitializedService throw std::logic_error. Routines and downloaders are handed on to the driver,
 * which is held weakly because the scene object owns it, so it can be gone while the packages are
 * still there. IsInitialized, GetDefaultPackage and UnregisterDownloader use CurrentService
 * instead and accept that there may be no state at all.
 */
#include "platform/packages/AssetPackageSystem.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/MainThread.h"
#include "platform/packages/NullReferenceError.h"
#include "platform/packages/PackageDiagnostics.h"
#include "platform/packages/PackageSystemDriver.h"
#include "platform/packages/WebFetchTransport.h"

namespace pkg {

// The system's state on one engine, destroyed with it after the scene (so after the driver's
// routines have stopped).
class AssetPackageSystem::Service final : public engine::EngineService {
public:
    explicit Service(engine::Engine& /*engine*/) {}

    // The service object stays on the engine after ResetForTesting, so finding one does not mean
    // it is usable; this flag decides that.
    bool initialized = false;
    std::unique_ptr<FetchTransport> transport;
    engine::Weak<PackageSystemDriver> driver;
    // Held by pointer so that a package keeps its address when the vector grows; the references
    // handed out and defaultPackage rely on that.
    std::vector<std::unique_ptr<AssetPackage>> packages;
    AssetPackage* defaultPackage = nullptr;
};

// Null in two cases: no engine is current, or the current one has no service yet.
AssetPackageSystem::Service* AssetPackageSystem::CurrentService() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->FindService<Service>() : nullptr;
}

AssetPackageSystem::Service& AssetPackageSystem::InitializedService() {
    Service* service = CurrentService();
    if (service == nullptr || !service->initialized) {
        throw std::logic_error("the asset package system is not initialised");
    }
    return *service;
}

void AssetPackageSystem::Initialize(std::unique_ptr<FetchTransport> transport) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    engine::Engine& engine = engine::Engine::Current();
    Service& state = engine.Service<Service>();
    // A second call changes nothing: the first transport stays in use and the one passed here is
    // destroyed on return.
    if (state.initialized) {
        PackageDiagnostics::ConsoleWarning("the asset package system is initialised already");
        return;
    }
    engine::GameObject& host = engine.CreateObject(PackageSystemDriver::kObjectName);
    // Without this a scene load would take the driver away, and StartRoutine and
    // RegisterDownloader would throw from then on.
    host.KeepAcrossLoads();
    state.driver = &host.AddComponent<PackageSystemDriver>();
    state.transport = transport ? std::move(transport) : std::make_unique<WebFetchTransport>();
    // Set last, so that if a step above throws, the system still counts as uninitialised.
    state.initialized = true;
}

bool AssetPackageSystem::IsInitialized() {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    const Service* service = CurrentService();
    return service != nullptr && service->initialized;
}

AssetPackage* AssetPackageSystem::FindPackage(std::string_view packageName) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    Service& state = InitializedService();
    const auto found =
        std::find_if(state.packages.begin(), state.packages.end(),
                     [packageName](const auto& package) { return package->PackageName() == packageName; });
    return found == state.packages.end() ? nullptr : found->get();
}

AssetPackage& AssetPackageSystem::CreatePackage(const std::string& packageName) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    // FindPackage also throws when the system is not initialised, so nothing is created in that
    // case either.
    if (FindPackage(packageName) != nullptr) {
        throw std::logic_error("package " + packageName + " exists already");
    }
    Service& state = InitializedService();
    state.packages.push_back(std::make_unique<AssetPackage>(AssetPackage::Key{}, packageName));
    return *state.packages.back();
}

// The std::out_of_range thrown here derives from std::logic_error, so a caller that tells an
// unknown name from an uninitialised system must catch it first.
AssetPackage& AssetPackageSystem::GetPackage(std::string_view packageName) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    AssetPackage* package = FindPackage(packageName);
    if (package == nullptr) throw std::out_of_range("no package is named " + std::string(packageName));
    return *package;
}

void AssetPackageSystem::SetDefaultPackage(AssetPackage& package) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    InitializedService().defaultPackage = &package;
}

AssetPackage* AssetPackageSystem::GetDefaultPackage() {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    const Service* service = CurrentService();
    return service != nullptr ? service->defaultPackage : nullptr;
}

std::unique_ptr<PackageDownloader> AssetPackageSystem::CreatePatchDownloader(
    std::shared_ptr<const DownloadList> downloadList, int downloadingMaxNumber, int failedTryAgain) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    // Only a null pointer is refused; an empty list passes.
    if (!downloadList) throw NullReferenceError("DownloadList cannot be null");
    return std::make_unique<PackageDownloader>(std::move(downloadList), downloadingMaxNumber, failedTryAgain,
                                               kPatchDownloaderTimeoutSeconds);
}

FetchTransport& AssetPackageSystem::Transport() {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    return *InitializedService().transport;
}

engine::RoutineHandle AssetPackageSystem::StartRoutine(engine::Routine routine) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    PackageSystemDriver* driver = InitializedService().driver.Get();
    if (driver == nullptr) throw std::logic_error("the asset package system's scene object is gone");
    return driver->StartRoutine(std::move(routine));
}

void AssetPackageSystem::RegisterDownloader(PackageDownloader& downloader) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    PackageSystemDriver* driver = InitializedService().driver.Get();
    if (driver == nullptr) throw std::logic_error("the asset package system's scene object is gone");
    driver->Add(downloader);
}

// Does nothing when the engine, the service or the driver is gone, where RegisterDownloader would
// throw.
void AssetPackageSystem::UnregisterDownloader(PackageDownloader& downloader) {
    BINGO_MAIN_THREAD_ONLY("AssetPackageSystem");
    if (Service* service = CurrentService()) {
        if (PackageSystemDriver* driver = service->driver.Get()) driver->Remove(downloader);
    }
}

void AssetPackageSystem::ResetForTesting() {
    if (Service* state = CurrentService()) {
        // Routines first: they refer to the packages.
        if (PackageSystemDriver* driver = state->driver.Get()) {
            driver->StopAllRoutines();
            driver->GetEngine().DestroyImmediate(driver->GetGameObject());
        }
        // The packages go before the transport, so it still exists while their destructors run.
        state->packages.clear();
        state->defaultPackage = nullptr;
        state->transport.reset();
        state->driver.Reset();
        state->initialized = false;
    }
    // These records belong to the process, not to an engine, so they are cleared even when no
    // engine is current.
    AssetPackage::ResetForTesting();
    PackageDiagnostics::ResetForTesting();
}

}  // namespace pkg
