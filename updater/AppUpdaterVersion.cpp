/*
 * Joins the updater's fixed version parts with the engine's version; when no engine is running the
 * last part is empty, giving "0.0.1-PreAlpha-".
 */
#include "updater/AppUpdaterVersion.h"

#include "platform/engine/Engine.h"

namespace bingo {

std::string AppUpdaterVersion::EngineVersion() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine == nullptr ? std::string() : engine->GetApplication().engineVersion;
}

std::string AppUpdaterVersion::GetVersionInfo() {
    return std::string(AssemblyVersion) + "-" + std::string(VersionSuffix) + "-" + EngineVersion();
}

}  // namespace bingo
