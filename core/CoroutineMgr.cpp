/*
 * Finds the live component through one static weak reference, which reads as null once the
 * component is destroyed, so that the next request builds another.
 */
#include "core/CoroutineMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

engine::Weak<CoroutineMgr>& LiveInstance() {
    static engine::Weak<CoroutineMgr> instance;
    return instance;
}

}  // namespace

CoroutineMgr& CoroutineMgr::Instance() {
    BINGO_MAIN_THREAD_ONLY("CoroutineMgr");
    engine::Weak<CoroutineMgr>& instance = LiveInstance();
    if (instance.Get() == nullptr) {
        instance = engine::Engine::Current().CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
    }
    return *instance.Get();
}

void CoroutineMgr::ResetForTesting() { LiveInstance().Reset(); }

// Registers itself, so a component added by other code also becomes the one `Instance` returns.
void CoroutineMgr::OnCreate() {
    LiveInstance() = this;
    GetGameObject().KeepAcrossLoads();
}

}  // namespace bingo
