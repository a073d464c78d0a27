/*
 * Brings the game module into the process and gives the rest of the shell access to it. Metadata
 * comes first, read from built-in resources; the module image then comes out of the resource
 * package and is kept in one shared `Statics` object. Two callbacks installed at the end of the
 * load let `GameEntity` and `GameBridge` fetch the module when they need it. In the editor the
 * metadata step is skipped, and a module that is already loaded is looked up instead of being read
 * from the package.
 */
#include "startup/GameModuleMain.h"

#include <stdexcept>

#include "assets/PackageManager.h"
#include "core/BLog.h"
#include "hub/GameBridge.h"
#include "hub/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/hotupdate/ModuleImage.h"
#include "platform/hotupdate/ModuleLoader.h"
#include "platform/hotupdate/SupplementaryMetadata.h"

namespace bingo {

// The module sits beside the instance, not inside it, so the static load functions can fill it
// before `Instance()` has ever been called.
struct GameModuleMain::Statics {
    std::unique_ptr<GameModuleMain> _instance;
    std::unique_ptr<GameAssembly> assemblyGame;
};

// Built on first use, so it does not depend on the initialisation order of other globals. It has
// no thread check of its own.
GameModuleMain::Statics& GameModuleMain::State() {
    static Statics statics;
    return statics;
}

const std::vector<std::string>& GameModuleMain::AOTMetaAssemblyNames() {
    // The libraries the game module is built against, in the roles the list has always had: the
    // language run time (3), the message library, two archive libraries, the deflate library, the JSON
    // library, the core library, the framework modules, the shell, the engine, the package system and
    // the text formatter.
    static const std::vector<std::string> names{"libstdc++",      "libc",
                                                "libm",           "GoogleProtobuf",
                                                "libarchive",     "libbz2",
                                                "libz",           "nlohmann_json",
                                                "Tessaro.Core",   "Tessaro.FrameworkModule",
                                                "Main.Runtime",   "bingo_platform",
                                                "bingo_packages", "fmt"};
    return names;
}

GameModuleMain& GameModuleMain::Instance() {
    BINGO_MAIN_THREAD_ONLY("GameModuleMain");
    Statics& statics = State();
    if (!statics._instance) statics._instance = std::make_unique<GameModuleMain>();
    return *statics._instance;
}

// Having no engine counts as not being in the editor, so a caller that goes on to
// `Engine::Current()` must run after the engine exists.
bool GameModuleMain::InEditor() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr && engine->GetApplication().isEditor;
}

void GameModuleMain::LoadMetadataForAOTAssemblies() {
    BINGO_MAIN_THREAD_ONLY("GameModuleMain");
    if (InEditor()) return;
    const engine::Resources& resources = engine::Engine::Current().GetResources();
    constexpr hotupdate::MetadataMode mode = hotupdate::MetadataMode::SuperSet;
    for (const std::string& name : AOTMetaAssemblyNames()) {
        BLog::Log("try load aot assembly:" + name);
        // No separator is added here, so the folder constant has to end in a slash: "libz" becomes
        // "MetadataAssets/libz".
        const std::string resource = std::string(kMetadataFolder) + name;
        const auto bytes = resources.LoadBytes(resource);
        // Nothing is rolled back: names earlier in the list stay loaded, later ones are not tried,
        // and the exception leaves this function.
        if (!bytes) throw std::runtime_error("built-in resource " + resource + " is missing");
        const hotupdate::LoadMetadataResult result = hotupdate::SupplementaryMetadata::Load(*bytes, mode);
        BLog::LogFormat("LoadMetadataForAOTAssembly:{0}. mode:{1} ret:{2}", name, hotupdate::NameOf(mode),
                        hotupdate::NameOf(result));
    }
}

void GameModuleMain::LoadHotupdateAssemblies() {
    BINGO_MAIN_THREAD_ONLY("GameModuleMain");
    const std::string name(HotupdateAssembly);
    Statics& statics = State();
    try {
        if (InEditor()) {
            // A module that is not found is passed over without a log line, and `assemblyGame`
            // keeps its value.
            if (auto loaded = hotupdate::ModuleLoader::FindLoaded(name)) {
                statics.assemblyGame = std::make_unique<GameAssembly>(std::move(loaded));
            }
        } else {
            bingo::PackageManager* packages = GameEntity::PackageManager();
            // Like the throw below, this one ends in the catch of this same function and turns
            // into a log line.
            if (packages == nullptr) throw std::logic_error("there is no package manager");
            pkg::AssetHandle handle =
                packages->LoadAssetSync(std::string(PackageManager::ResPkgName), std::string(kModuleLocation),
                                        pkg::AssetType::Of<hotupdate::ModuleImage>());
            const auto image = handle.GetAssetObject<hotupdate::ModuleImage>();
            // The fallback text keeps the logged reason from being blank when the handle has no
            // error to give.
            if (!image)
                throw std::runtime_error(handle.LastError().empty() ? "no module image" : handle.LastError());
            statics.assemblyGame = std::make_unique<GameAssembly>(hotupdate::ModuleLoader::Load(*image));
            BLog::Log("[Load Assembly]:" + name + " success!");
            // The handle is held until the loader has worked through the image.
            handle.Release();
        }
    } catch (const std::exception& error) {
        BLog::Error("[Load Assembly] faile:" + name + ", err:\n" + error.what());
    }
    // Installed after the catch, so both sources exist even when the load failed. They capture
    // nothing and read the state at call time, so a later load or reset is seen without installing
    // them again. This one goes through `GetGameAssembly` and therefore checks the thread and
    // logs.
    GameEntity::SetGameAssemblySource([]() -> IGameAssembly* { return Instance().GetGameAssembly(); });
    // The bridge asks for the module at every call: its source does not log.
    GameBridge::SetGameAssemblySource([]() -> IGameAssembly* { return State().assemblyGame.get(); });
}

IGameAssembly* GameModuleMain::GetGameAssembly() {
    BINGO_MAIN_THREAD_ONLY("GameModuleMain");
    GameAssembly* assembly = State().assemblyGame.get();
    if (InEditor()) {
        BLog::Log("====GetGameAssembly");
    } else {
        BLog::Log("====GetGameAssembly assembly:" +
                  (assembly != nullptr ? assembly->FullName() : std::string()));
    }
    return assembly;
}

std::any GameModuleMain::FunctionGame(const std::string& typeName, const std::string& funcName,
                                      std::vector<std::any> param) {
    // Reads the state directly instead of calling `GetGameAssembly`, which would write a log line
    // for each call.
    BINGO_MAIN_THREAD_ONLY("GameModuleMain");
    return GameBridge::CallStatic(State().assemblyGame.get(), typeName, funcName, std::move(param));
}

// Destroys the old instance and module wrapper, so references from `Instance()` and pointers from
// `GetGameAssembly` dangle afterwards. The installed sources stay and answer null until the next
// load.
void GameModuleMain::ResetForTesting() { State() = Statics{}; }

}  // namespace bingo
