/*
 * Maps the running engine's platform word to a kind on each call, caching nothing; with no current
 * engine the answer is Other.
 */
#include "ui/DevicePlatform.h"

#include "platform/engine/Engine.h"

namespace bingo {

DevicePlatform::Kind DevicePlatform::Current() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return Kind::Other;
    const std::string& platform = engine->GetApplication().platform;
    if (platform == "Android") return Kind::Android;
    if (platform == "IPhonePlayer" || platform == "iOS") return Kind::IOS;
    return Kind::Other;
}

}  // namespace bingo
