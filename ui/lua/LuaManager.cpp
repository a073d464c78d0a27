#include "ui/lua/LuaManager.h"

namespace tessaro::framework::lua {

float& LuaManager::GCInterval() {
    static float interval = kDefaultGCInterval;
    return interval;
}

void LuaManager::Update(float elapseTime, float /*realElapseTime*/) {
    if (!luaPlugin_) return;
    gcTime_ += elapseTime;
    if (gcTime_ >= GCInterval()) {
        luaPlugin_->Tick();
        gcTime_ = 0.0F;
    }
}

}  // namespace tessaro::framework::lua
