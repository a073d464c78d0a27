/*
 * Adds up scaled frame time and ticks the plug-in when the sum reaches the shared interval; time
 * without a plug-in is not counted.
 */
#include "ui/lua/LuaManager.h"

#include "platform/engine/MainThread.h"

namespace tessaro::framework::lua {

float& LuaManager::GCInterval() {
    BINGO_MAIN_THREAD_ONLY("LuaManager");
    static float interval = kDefaultGCInterval;
    return interval;
}

void LuaManager::Update(float elapseTime, float /*realElapseTime*/) {
    BINGO_MAIN_THREAD_ONLY("LuaManager");
    if (!luaPlugin_) return;
    gcTime_ += elapseTime;
    if (gcTime_ >= GCInterval()) {
        luaPlugin_->Tick();
        // At the default interval, a 25-second frame gives one tick.
        gcTime_ = 0.0F;
    }
}

}  // namespace tessaro::framework::lua
