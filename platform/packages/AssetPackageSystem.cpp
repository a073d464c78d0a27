#include "platform/packages/AssetPackageSystem.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/packages/NullReferenceError.h"
#include "platform/packages/PackageDiagnostics.h"
#include "platform/packages/PackageSystemDriver.h"

namespace pkg {

struct AssetPackageSystem::State {
    bool initialized = false;
    std::unique_ptr<FetchTransport> transport;
    engine::Weak<PackageSystemDriver> driver;
    std::vector<std::unique_ptr<AssetPackage>> packages;
    AssetPackage* defaultPackage = nullptr;
};

AssetPackageSystem::State& AssetPackageSystem::CurrentState() {
    static State state;
    return state;
}

AssetPackageSystem::State& AssetPackageSystem::InitializedState() {
    State& state = CurrentState();
    if (!state.initialized) throw std::logic_error("the asset package system is not initialised");
    return state;
}

void AssetPackageSystem::Initialize(std::unique_ptr<FetchTransport> transport) {
    State& state = CurrentState();
    if (state.initialized) {
        PackageDiagnostics::ConsoleWarning("the asset package system is initialised already");
        return;
    }
    if (!transport) throw NullReferenceError("the asset package system needs a transport");
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject& host = engine.CreateObject(PackageSystemDriver::kObjectName);
    host.KeepAcrossLoads();
    state.driver = &host.AddComponent<PackageSystemDriver>();
    state.transport = std::move(transport);
    state.initialized = true;
}

bool AssetPackageSystem::IsInitialized() { return CurrentState().initialized; }

AssetPackage* AssetPackageSystem::FindPackage(std::string_view packageName) {
    State& state = InitializedState();
    const auto found = std::find_if(state.packages.begin(), state.packages.end(),
                                    [packageName](const auto& package) { return package->PackageName() == packageName; });
    return found == state.packages.end() ? nullptr : found->get();
}

AssetPackage& AssetPackageSystem::CreatePackage(const std::string& packageName) {
    if (FindPackage(packageName) != nullptr) {
        throw std::logic_error("package " + packageName + " exists already");
    }
    State& state = CurrentState();
    state.packages.push_back(std::make_unique<AssetPackage>(AssetPackage::Key{}, packageName));
    return *state.packages.back();
}

AssetPackage& AssetPackageSystem::GetPackage(std::string_view packageName) {
    AssetPackage* package = FindPackage(packageName);
    if (package == nullptr) throw std::out_of_range("no package is named " + std::string(packageName));
    return *package;
}

void AssetPackageSystem::SetDefaultPackage(AssetPackage& package) { InitializedState().defaultPackage = &package; }

AssetPackage* AssetPackageSystem::GetDefaultPackage() { return CurrentState().defaultPackage; }

std::unique_ptr<PackageDownloader> AssetPackageSystem::CreatePatchDownloader(
    std::shared_ptr<const DownloadList> downloadList, int downloadingMaxNumber, int failedTryAgain) {
    if (!downloadList) throw NullReferenceError("DownloadList cannot be null");
    return std::make_unique<PackageDownloader>(std::move(downloadList), downloadingMaxNumber, failedTryAgain,
                                               kPatchDownloaderTimeoutSeconds);
}

FetchTransport& AssetPackageSystem::Transport() { return *InitializedState().transport; }

engine::RoutineHandle AssetPackageSystem::StartRoutine(engine::Routine routine) {
    PackageSystemDriver* driver = InitializedState().driver.Get();
    if (driver == nullptr) throw std::logic_error("the asset package system's scene object is gone");
    return driver->StartRoutine(std::move(routine));
}

void AssetPackageSystem::RegisterDownloader(PackageDownloader& downloader) {
    PackageSystemDriver* driver = InitializedState().driver.Get();
    if (driver == nullptr) throw std::logic_error("the asset package system's scene object is gone");
    driver->Add(downloader);
}

void AssetPackageSystem::UnregisterDownloader(PackageDownloader& downloader) {
    if (PackageSystemDriver* driver = CurrentState().driver.Get()) driver->Remove(downloader);
}

void AssetPackageSystem::ResetForTesting() {
    State& state = CurrentState();
    // Routines first: they refer to the packages.
    if (PackageSystemDriver* driver = state.driver.Get()) {
        driver->StopAllRoutines();
        driver->GetEngine().DestroyImmediate(driver->GetGameObject());
    }
    state = State{};
    AssetPackage::ResetForTesting();
    PackageDiagnostics::ResetForTesting();
}

}  // namespace pkg
