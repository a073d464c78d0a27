/*
 * Keeps a weak process-wide reference to the splash created last, so looking it up never keeps it
 * alive.
 */
#include "ui/screen/BgSplash.h"

#include "platform/engine/GameObject.h"
#include "sdk/VendorMan.h"

namespace bingo {

namespace {

engine::Weak<BgSplash>& Instance() {
    static engine::Weak<BgSplash> splash;
    return splash;
}

}  // namespace

BgSplash* BgSplash::instance() { return Instance().Get(); }

void BgSplash::ResetForTesting() { Instance() = nullptr; }

void BgSplash::OnCreate() {
    Instance() = this;
    // An unset or destroyed child is skipped, and the event is still reported.
    if (engine::GameObject* shown = show.Get()) shown->SetActive(true);
    VendorMan::TrackEventBeforeLogin(kShowEvent);
}

}  // namespace bingo
