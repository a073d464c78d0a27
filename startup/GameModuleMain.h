#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "startup/GameAssembly.h"

namespace bingo {

// Loads the game module ("Game", at "hotCode/Game" in "ResPkg") with the metadata of the libraries it
// is built against, and calls its static methods by type and method name. The start-up runs
// `LoadMetadataForAOTAssemblies` and then `LoadHotupdateAssemblies`, once each; the module then stays
// loaded for the life of the process. Main thread only.
class GameModuleMain {
public:
    static constexpr std::string_view HotupdateAssembly = "Game";
    static constexpr std::string_view kModuleLocation = "hotCode/Game";
    static constexpr std::string_view kMetadataFolder = "MetadataAssets/";

    // The 14 assemblies whose metadata is loaded, in load order.
    static const std::vector<std::string>& AOTMetaAssemblyNames();

    static GameModuleMain& Instance();

    // Loads "MetadataAssets/" + name of each assembly in superset mode and logs each result; a failed
    // result does not stop the loop. A missing resource is a `std::runtime_error` that ends it.
    static void LoadMetadataForAOTAssemblies();
    // Loads the module from "ResPkg"; a failure is logged as an error and leaves the module as it was.
    static void LoadHotupdateAssemblies();

    // The loaded game module, or null; `GameEntity::NewGameEntry` creates the game entry from it.
    IGameAssembly* GetGameAssembly();
    // Calls the static method; without a loaded module it logs a warning and answers none. A missing
    // type or method, or an error thrown by the method, reaches the caller.
    std::any FunctionGame(const std::string& typeName, const std::string& funcName,
                          std::vector<std::any> param = {});

    // Forgets the instance and the loaded module (the library itself stays loaded).
    static void ResetForTesting();

private:
    struct Statics;
    static Statics& State();
    static bool InEditor();
};

}  // namespace bingo
