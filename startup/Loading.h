#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "startup/ProgressBar.h"

namespace bingo {

// The splash progress shown from the first frames until the platform SDK has started. It uses the
// object "UIRoot/fakeLoading" of the first scene, so it works before any resource package is ready.
class Loading {
public:
    static constexpr float BallMinXPos = ProgressBar::BallMinXPos;
    static constexpr const char* kSplashPath = "UIRoot/fakeLoading";

    // Destroys the splash background (`BgSplash`) when there is one, finds the splash and its progress
    // view and shows 0; throws `engine::ui::TemplateError` when the scene lacks the splash or a part
    // of it.
    Loading();

    // A value from 0 to 1.
    void SetProgress(float progress);
    // Destroys the splash object for good.
    void Clear();

private:
    engine::Weak<engine::GameObject> object_;
    engine::Weak<engine::GameObject> progress_;
    ProgressBar bar_;
};

}  // namespace bingo
