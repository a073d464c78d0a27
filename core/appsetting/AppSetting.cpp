/*
 * Loads the settings asset on demand and keeps one shared object for later calls.
 */
#include "core/appsetting/AppSetting.h"

#include "platform/engine/Engine.h"

namespace tessaro::appsetting::runtime {

std::unique_ptr<AppSetting>& AppSetting::Loaded() {
    static std::unique_ptr<AppSetting> instance;
    return instance;
}

const AppSetting* AppSetting::Instance() {
    std::unique_ptr<AppSetting>& instance = Loaded();
    if (!instance) {
        const auto asset = engine::Engine::Current().GetResources().LoadJson("AppSetting");
        if (asset) {
            // No field of the record is read. Throwing before the assignment leaves nothing
            // stored, so the next call loads again.
            if (!asset->is_object())
                throw engine::ResourceError("AppSetting: the data asset is not a record");
            instance = std::make_unique<AppSetting>();
        }
    }
    return instance.get();
}

// Pointers handed out earlier by `Instance` dangle after this.
void AppSetting::ResetForTesting() { Loaded().reset(); }

}  // namespace tessaro::appsetting::runtime
