/*
 * Takes over the splash object already in the scene, drives its progress bar and destroys it at
 * the end.
 */
#include "startup/Loading.h"

#include "core/BLog.h"
#include "platform/engine/Engine.h"
#include "startup/RequiredChild.h"
#include "ui/screen/BgSplash.h"

namespace bingo {

namespace {

// The splash background of the first scene gives way to the loading screen.
void RemoveSplashBackground() {
    if (BgSplash* background = BgSplash::instance()) {
        engine::Engine::Current().Destroy(background->GetGameObject());
    }
}

engine::GameObject& FindSplash() {
    engine::GameObject* splash = engine::Engine::Current().FindObject(Loading::kSplashPath);
    if (splash == nullptr) {
        throw engine::ui::TemplateError(std::string("Loading::Loading the scene has no ") +
                                        Loading::kSplashPath);
    }
    return *splash;
}

engine::GameObject& TakeOverTheScreen() {
    RemoveSplashBackground();
    return FindSplash();
}

}  // namespace

// The members initialise in their declared order, and each needs the one before: the splash is
// found first, the progress view inside it, and the bar is built on that view. Reordering the
// fields in the class would break this.
Loading::Loading()
    : object_(TakeOverTheScreen()),
      progress_(RequiredChild::Find(*object_.Get(), "root/view_login_progress")),
      bar_(*progress_.Get()) {
    SetProgress(0.0F);
}

void Loading::SetProgress(float progress) {
    BLog::LogFormat("Loading::SetProgress value={0}", progress);
    bar_.Display(progress);
}

void Loading::Clear() {
    // The weak reference is empty once the splash is gone, so a second call destroys nothing.
    if (engine::GameObject* splash = object_.Get()) engine::Engine::Current().Destroy(*splash);
    object_.Reset();
    progress_.Reset();
}

}  // namespace bingo
